/*
 * Checks timed income boosts: the items in a backpack, the timers they start or extend, the total
 * multiplier, the reward for time away and the repeated fly reward offer. A timer is an end time
 * and a last stamp on the wall clock, both in the local store, so it runs on while the game is
 * closed. Tests jump the clock over long stretches, then play a few frames so that Update can
 * notice what ended. The rows must be present before each Init.
 */
#include <gtest/gtest.h>

#include "framework/LocalSave.h"
#include "framework/Probes.h"
#include "framework/TimeMgr.h"
#include "progression/BoostMgr.h"
#include "refdata/RefBoost.h"
#include "support/BusRecorder.h"
#include "support/GameFixture.h"

namespace {

// The wall-clock second at which the tests begin; expected end times are this plus a duration.
constexpr std::int64_t kStart = 1'800'000'000;

class BoostMgrTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        PutRows();
        Listen(bus);
        boosts().Init();
    }
    // Fills three rows for nine timer types, so some timers have no row. Needed again after each
    // ResetAll, before Init.
    static void PutRows() {
        // Index, type, multiple, seconds per item.
        Put(1, BoostType::Boost_x2, 2.0f, 1800);
        Put(2, BoostType::Boost_x5, 5.0f, 3600);
        Put(3, BoostType::Boost_x10, 10.0f, 600);
    }
    static void Put(int index, BoostType type, float multiple, int time) {
        RefBoost row;
        row.Index = index;
        row.BoostType = type;
        row.Multiple = multiple;
        row.Time = time;
        row.IconStr = "icon" + std::to_string(index);
        RefBoost::cacheMap.Put(index, row);
    }
    static void Listen(BusRecorder& r) {
        r.Listen<SendType::TotalBoostMulChange>();
        r.Listen<SendType::BoostBackpackChange>();
        r.Listen<SendType::BoostTime>();
        r.Listen<SendType::ShowFlyReward>();
    }
    // Game time and wall clock move together, as while playing.
    void Play(double seconds, double step = 0.25) {
        // Update is called by hand once per frame. The default step of 0.25 is exact in binary, so
        // 1.5 seconds are exactly six updates.
        for (double t = 0; t < seconds; t += step) {
            eng->Frame(step);
            boosts().Update();
        }
    }
    // The process ends and starts again `away` seconds later on the same store.
    void Restart(double away) {
        // The order matters: saving first stamps the moment of leaving, and the clock moves on
        // before Init, so the new manager sees the gap.
        Send::SendMsg(SendType::SaveGame);
        singletons::ResetAll();
        eng->wallClock().Advance(away);
        PutRows();
        BoostMgr::Instance().Init();
    }
    BoostMgr& boosts() { return BoostMgr::Instance(); }
    BusRecorder bus;
};

TEST_F(BoostMgrTest, ABoughtBoostStartsAtOnce) {
    // With the second argument true the item is used at once; a later test passes false and it
    // stays in the backpack.
    boosts().AddBoost(1, true, true);
    BoostTimer* x2 = boosts().GetTimer(BoostType::Boost_x2);
    EXPECT_EQ(boosts().GetInfo(1)->BoostBackpack(), 0);  // in and out again
    EXPECT_EQ(x2->TotalTime(), kStart + 1800);
    EXPECT_EQ(LocalSave::GetString("BoostTotalTime_Boost_x2", ""), std::to_string(kStart + 1800));
    EXPECT_EQ(LocalSave::GetString("BoostLastTime_Boost_x2", ""), std::to_string(kStart));
    EXPECT_EQ(LocalSave::GetInt("BoostBackpack_1", -1), 0);
    EXPECT_EQ(boosts().GetTotalMul(), 2.0f);
    EXPECT_EQ(bus.Count(SendType::TotalBoostMulChange), 1);
    EXPECT_EQ(bus.Count(SendType::BoostBackpackChange), 2);
    EXPECT_EQ(boosts().GetBoostMulDes(), "x2");
    EXPECT_EQ(Probes::Instance().Read("boostMul"), nlohmann::json(2.0));
}

TEST_F(BoostMgrTest, ASecondPurchaseExtendsTheRunningTimer) {
    boosts().AddBoost(1, true, true);
    eng->wallClock().Advance(600);
    boosts().AddBoost(1, true, true);
    // A full 1800 is added to the old end at 1800, not to the present moment, which would give
    // 2400.
    EXPECT_EQ(boosts().GetTimer(BoostType::Boost_x2)->TotalTime(), kStart + 3600);
    EXPECT_EQ(boosts().GetTimer(BoostType::Boost_x2)->LastTime(), kStart);  // not restarted
    EXPECT_EQ(bus.Count(SendType::TotalBoostMulChange), 1);
}

TEST_F(BoostMgrTest, MultipliersAddAndEachEndIsNoticedWithinASecond) {
    boosts().AddBoost(1, true, true);
    boosts().AddBoost(2, true, true);
    // Multiples are summed, 2 + 5, not multiplied to 10.
    EXPECT_EQ(boosts().GetTotalMul(), 7.0f);
    EXPECT_EQ(boosts().GetBoostMulDes(), "x7");
    bus.Clear();
    // Leaves x2 one second to run. Half a second of play keeps 7; another 1.5 seconds reach 1801,
    // a full second past its end.
    eng->wallClock().Advance(1799);
    Play(0.5);
    EXPECT_EQ(boosts().GetTotalMul(), 7.0f);
    Play(1.5);
    EXPECT_EQ(boosts().GetTotalMul(), 5.0f);
    EXPECT_EQ(bus.Count(SendType::TotalBoostMulChange), 1);
    const auto* last = bus.Last(SendType::BoostTime);
    ASSERT_NE(last, nullptr);
    // The ended timer's last report: its time left is used up.
    bool sawEnd = false;
    // The payload holds the type, the seconds left and the multiple; one x2 report has to arrive
    // with nothing left.
    for (const auto& m : bus.messages)
        if (m.type == SendType::BoostTime && Arg<BoostType>(m.payload, 0) == BoostType::Boost_x2) {
            EXPECT_EQ(Arg<float>(m.payload, 2), 2.0f);
            if (Arg<std::int64_t>(m.payload, 1) <= 0) sawEnd = true;
        }
    EXPECT_TRUE(sawEnd);
    EXPECT_FALSE(boosts().GetTimer(BoostType::Boost_x2)->inUse);
    eng->wallClock().Advance(4000);
    Play(1.5);
    EXPECT_EQ(boosts().GetTotalMul(), 1.0f);
    EXPECT_EQ(boosts().GetBoostMulDes(), std::nullopt);
}

TEST_F(BoostMgrTest, SaveStampsEveryTimerAndTheTimeLeftIsOrdered) {
    boosts().AddTime(BoostType::Boost_x2, 300);
    boosts().AddTime(BoostType::Boost_x5, 100);
    eng->wallClock().Advance(10);
    Send::SendMsg(SendType::SaveGame);
    // Idle timers are stamped too, even x1000, which has no row.
    for (const auto& timer : boosts().timerList) EXPECT_EQ(timer->LastTime(), kStart + 10);
    EXPECT_EQ(LocalSave::GetString("BoostLastTime_Boost_x1000", ""), std::to_string(kStart + 10));
    // Largest multiple first, each with the seconds left at the save: 100 - 10 = 90 for x5 and 300
    // - 10 = 290 for x2.
    auto dic = boosts().GetUseTimeDic();
    ASSERT_EQ(dic.size(), 2u);
    auto it = dic.begin();
    EXPECT_EQ(it->first, 5.0f);
    EXPECT_EQ(it->second, 90);
    ++it;
    EXPECT_EQ(it->first, 2.0f);
    EXPECT_EQ(it->second, 290);
}

TEST_F(BoostMgrTest, TimersKeepRunningWhileTheGameIsClosed) {
    boosts().AddBoost(1, true, true);  // x2 until start + 1800
    boosts().AddBoost(3, true, true);  // x10 until start + 600
    Restart(1000);
    EXPECT_TRUE(boosts().GetTimer(BoostType::Boost_x2)->inUse);
    EXPECT_FALSE(boosts().GetTimer(BoostType::Boost_x10)->inUse);
    EXPECT_EQ(boosts().GetTotalMul(), 2.0f);
    EXPECT_EQ(boosts().GetTimer(BoostType::Boost_x2)->OffestTime, 800);
    // What the timers still had to run when the player left.
    auto dic = boosts().GetUseTimeDic();
    // Both ran at the save, so both are listed with the time left then, though x10 has ended
    // since.
    ASSERT_EQ(dic.size(), 2u);
    EXPECT_EQ(dic.begin()->first, 10.0f);
    EXPECT_EQ(dic.begin()->second, 600);
    Restart(900);  // left at +1000, back at +1900: x2 ran out while away
    EXPECT_EQ(boosts().GetTotalMul(), 1.0f);
    dic = boosts().GetUseTimeDic();
    // x10 had already ended by the second save at +1000, so x2 alone is listed.
    ASSERT_EQ(dic.size(), 1u);
    EXPECT_EQ(dic.begin()->first, 2.0f);
    EXPECT_EQ(dic.begin()->second, 800);
}

TEST_F(BoostMgrTest, OfflineRewardCountsEachBoostForItsTimeLeft) {
    struct Case {
        std::int64_t x5Left, x2Left;  // 0: not running at the save
        double income;
        std::int64_t away;
        double want;
    };
    // In the first case x5's 100 seconds count at 5 + 2 = 7 times the income, then x2's 300 at 2
    // times, and the remaining 600 at the plain income: 7000 + 6000 + 6000 = 19000. In the second,
    // 50 seconds away give 5 x 10 x 50 = 2500 although 100 were left.
    const Case cases[] = {
        {100, 300, 10, 1000, 7 * 10 * 100 + 2 * 10 * 300 + 10 * 600},  // 19000
        {100, 0, 10, 50, 5 * 10 * 50},                                 // the boost outlasts the absence
        {0, 300, 10, 300, 2 * 10 * 300},                               // ends just as the player returns
        {0, 0, 10, 100, 1000},
        {0, 0, 10, 0, 0},
    };
    for (const auto& c : cases) {
        singletons::ResetAll();
        PutRows();
        BoostMgr::Instance().Init();
        // The local store outlives ResetAll, so times from the previous case are wiped before new
        // ones are added.
        for (auto& timer : boosts().timerList) {
            timer->SetTotalTime(0);
            timer->SetLastTime(0);
        }
        if (c.x5Left) boosts().AddTime(BoostType::Boost_x5, c.x5Left);
        if (c.x2Left) boosts().AddTime(BoostType::Boost_x2, c.x2Left);
        boosts().QuitGame();
        EXPECT_DOUBLE_EQ(boosts().CountBoostReward(c.income, c.away), c.want) << c.x5Left << " " << c.x2Left;
    }
}

TEST_F(BoostMgrTest, FlyingRewardIsOfferedEverySixtySecondsAfterItWasHidden) {
    // In steps of one second, 59 updates stay silent and the sixtieth makes the offer.
    Play(59, 1.0);
    EXPECT_EQ(bus.Count(SendType::ShowFlyReward), 0);
    Play(1, 1.0);
    EXPECT_EQ(bus.Count(SendType::ShowFlyReward), 1);
    EXPECT_TRUE(boosts().IsShowFly);
    Play(300, 1.0);  // on offer: no new offer
    EXPECT_EQ(bus.Count(SendType::ShowFlyReward), 1);
    // Hiding starts the 60 seconds anew; the 300 seconds on offer do not count.
    Send::SendMsg(SendType::HideFlyReward);
    Play(59, 1.0);
    EXPECT_EQ(bus.Count(SendType::ShowFlyReward), 1);
    Play(1, 1.0);
    EXPECT_EQ(bus.Count(SendType::ShowFlyReward), 2);
}

TEST_F(BoostMgrTest, MissingItemsAndBadStoredTimesChangeNothing) {
    // The backpack is empty, so the use is refused with an error and no timer starts.
    boosts().GetInfo(2)->Use(1);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Not much boost_2"));
    EXPECT_FALSE(boosts().GetTimer(BoostType::Boost_x5)->inUse);
    boosts().AddBoost(99, true, true);
    EXPECT_EQ(boosts().GetTotalMul(), 1.0f);
    boosts().AddBoost(2, false, true);
    EXPECT_EQ(boosts().GetInfo(2)->BoostBackpack(), 1);
    EXPECT_EQ(LocalSave::GetInt("BoostBackpack_2", 0), 1);
    // A timer type without a row still exists, with multiple 1.
    EXPECT_EQ(boosts().GetTimer(BoostType::Boost_x1000)->multiple, 1.0f);
    EXPECT_EQ(boosts().timerList.size(), 9u);

    // A stored time that is not a number is logged and leaves the timer idle; the stored item of
    // row 2 is still read.
    LocalSave::SetString("BoostTotalTime_Boost_x2", "soon");
    singletons::ResetAll();
    PutRows();
    BoostMgr::Instance().Init();
    EXPECT_FALSE(boosts().GetTimer(BoostType::Boost_x2)->inUse);
    EXPECT_TRUE(log.Contains("BoostTotalTime_Boost_x2 holds \"soon\", not a time stamp"));
    EXPECT_EQ(boosts().GetInfo(2)->BoostBackpack(), 1);
}

}  // namespace
