/*
 * Checks what time away is worth: how it is measured between the leave stamp and the wall clock,
 * capped, raised by boosts and paid into the factories, and how the welcome-back reward is
 * collected. The first group calls OnPause directly on a started economy. The launch test at the
 * end goes through start-up, focus changes and quitting instead, to check the order of stamp, save
 * and payment. The wall clock is moved by hand, so hours of absence take no real time.
 */
#include <gtest/gtest.h>
#include "game/GameStateMgr.h"

#include "economy/CurrencyMgr.h"
#include "economy/EconomyWindows.h"
#include "economy/OfflineMgr.h"
#include "framework/LocalSave.h"
#include "game/Launch.h"
#include "support/EconomyFixture.h"

namespace {

class OfflineMgrTest : public EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        AddDefaultTables();
        StartEconomy();
        // Keeps the time handed to each opening, so the tests can tell whether the window was
        // opened and with which number of seconds.
        EconomyWindows::Instance().openOffline = [this](std::int64_t t) { windows.push_back(t); };
        Floor(1, 1).UpgradeSuccess();  // income 5 per second
        // Factory 2 is off screen but has an open floor, so a payment that reached only the
        // current factory would be noticed.
        Floor(2, 11).UpgradeSuccess();
    }
    // Leaves, lets `seconds` pass, comes back.
    void Away(double seconds) {
        // The order matters: the pause stores the leave stamp, the clock then moves on, and the
        // return counts the difference and pays it.
        OfflineMgr::Instance().OnPause(true);
        eng->wallClock().Advance(seconds);
        OfflineMgr::Instance().OnPause(false);
    }
    std::vector<std::int64_t> windows;
};

TEST_F(OfflineMgrTest, TimeAwayIsCappedAndPaidIntoEveryFactory) {
    // Two hours are cut to the cap of 300 s. 240 s are paid but open no window, while 300 s do,
    // and a fraction of a second counts as 0.
    struct Case {
        double away;
        std::int64_t counted;
        bool window;
    } cases[] = {{7200, 300, true}, {240, 240, false}, {300, 300, true}, {0.2, 0, false}};
    for (const auto& c : cases) {
        windows.clear();
        // Emptying both stores lets each case see its own payment only.
        Factory(1).SetCoin(0);
        Factory(2).SetCoin(0);
        Away(c.away);
        double income1 = Factory(1).FloorsPerSecondIncome;
        // At an income of 5 per second, 300 s away pay 300 x 5 x 0.1 = 150 and 240 s pay 120. The
        // rounding matches the whole coins of the store and hides the small excess of 0.1f over
        // 0.1.
        EXPECT_DOUBLE_EQ(Factory(1).Coin(), std::nearbyint(c.counted * income1 * 0.1f)) << c.away;
        EXPECT_DOUBLE_EQ(Factory(2).Coin(),
                         std::nearbyint(c.counted * Factory(2).FloorsPerSecondIncome * 0.1f))
            << c.away;
        EXPECT_EQ(windows.size(), c.window ? 1u : 0u) << c.away;
        if (c.window) {
            EXPECT_EQ(windows[0], 300);
        }
    }
    EXPECT_TRUE(log.Contains("OffTime :300"));
}

TEST_F(OfflineMgrTest, ManagersRaiseTheCapAndTheShare) {
    CEOMgr::Instance().additionDic[CEOSkillType::AwayTime] = 10;   // +10 minutes
    CEOMgr::Instance().additionDic[CEOSkillType::AwayProfit] = 1;  // twice the share
    EXPECT_FLOAT_EQ(OfflineMgr::Instance().GetOffTimeRewardMul(), 0.2f);
    OfflineMgr::Instance().OnPause(true);
    eng->wallClock().Advance(7200);
    // The cap becomes 300 + 10 x 60 = 900 s, and 7200 s away are cut to that.
    EXPECT_EQ(OfflineMgr::Instance().CountOffTime(), 900);
}

TEST_F(OfflineMgrTest, BoostsCountForTheTimeTheyStillHad) {
    auto& offline = OfflineMgr::Instance();
    // Without boosts the reward is income times seconds, 10 x 1000.
    EXPECT_DOUBLE_EQ(offline.CountBoostReward(10, 1000), 10000);  // no boosts
    BoostMgr::Instance().AddTime(BoostType::Boost_x5, 100);
    BoostMgr::Instance().AddTime(BoostType::Boost_x2, 300);
    Send::SendMsg(SendType::SaveGame);                            // stamps the boosts' leave time
    EXPECT_DOUBLE_EQ(offline.CountBoostReward(10, 1000), 19000);  // 7x10x100 + 2x10x300 + 10x600
}

TEST_F(OfflineMgrTest, AnAbsenceShorterThanTheBoostIsFullyBoosted) {
    BoostMgr::Instance().AddTime(BoostType::Boost_x5, 100);
    Send::SendMsg(SendType::SaveGame);
    // The x5 still had 100 s, so all 50 s are boosted: 5 x 10 x 50 = 2500, with no plain part left
    // over.
    EXPECT_DOUBLE_EQ(OfflineMgr::Instance().CountBoostReward(10, 50), 2500);
}

TEST_F(OfflineMgrTest, TheSameAbsenceIsNeverPaidTwice) {
    Away(3600);
    double coin = Factory(1).Coin();
    // The first return moved the stamp up to the present, as the last check shows, so this one
    // finds no time to pay and opens no second window.
    OfflineMgr::Instance().OnPause(false);  // focus again within the same second
    EXPECT_EQ(Factory(1).Coin(), coin);
    EXPECT_EQ(windows.size(), 1u);
    EXPECT_EQ(LocalSave::GetString("OfflineDate", ""), std::to_string(Now()));
}

TEST_F(OfflineMgrTest, ClockSetBackOrFirstStartPaysNothing) {
    // A stamp of 0 means that no leave was recorded. It must give 0, not the whole time since the
    // clock's zero point.
    OfflineMgr::Instance().SetOfflineDate(0);
    EXPECT_EQ(OfflineMgr::Instance().CountOffTime(), 0);
    // Left "in the future" (a clock moved back since): no time away, never a negative one.
    OfflineMgr::Instance().SetOfflineDate(Now() + 3521);
    EXPECT_EQ(OfflineMgr::Instance().CountOffTime(), 0);
    // Here the clock goes back while the player is away, so the return itself meets a stamp later
    // than now.
    Away(-5000);
    EXPECT_EQ(Factory(1).Coin(), 0);
    EXPECT_TRUE(windows.empty());
}

TEST_F(OfflineMgrTest, NothingIsCountedBeforeInit) {
    // This object has not been through Init. A pause at that point must not write a stamp, as it
    // would replace the stored one before it had been read.
    OfflineMgr fresh;
    fresh.OnPause(true);
    EXPECT_FALSE(LocalSave::HasKey("OfflineDate"));
}

TEST_F(OfflineMgrTest, ADamagedStampReadsAsAFirstStart) {
    LocalSave::SetString("OfflineDate", "yesterday");
    // The economy is already running, so a new object with its own Init is needed to read the
    // damaged text. It ends up with 0, the same as when nothing was stored.
    OfflineMgr fresh;
    fresh.Init();
    EXPECT_EQ(fresh.OfflineDate(), 0);
    EXPECT_TRUE(log.Contains("yesterday"));
}

// Each way of taking the welcome-back reward pays its multiple instead of the single reward; the
// diamond way spends the price, or pays and spends nothing while the diamonds are short.
TEST_F(OfflineMgrTest, CollectingPaysItsMultipleAndSpendsOnlyWhatItMust) {
    // The reward is 2500: the plain way pays it once, the ad twice and the diamonds three times,
    // for a price of 50. 49 diamonds are one short, so nothing is paid or taken, and the ad way
    // leaves them untouched.
    struct Case {
        OfflineCollectWay way;
        double diamondsBefore;
        bool paid;
        double cash, diamondsAfter;
    } cases[] = {
        {OfflineCollectWay::Plain, 0, true, 2500, 0},
        {OfflineCollectWay::Ad, 0, true, 5000, 0},
        {OfflineCollectWay::Ad, 49, true, 5000, 49},
        {OfflineCollectWay::Diamonds, 50, true, 7500, 0},  // exactly the price
        {OfflineCollectWay::Diamonds, 120, true, 7500, 70},
        {OfflineCollectWay::Diamonds, 49, false, 0, 49},
        {OfflineCollectWay::Diamonds, 0, false, 0, 0},
    };
    auto& offline = OfflineMgr::Instance();
    auto& currency = CurrencyMgr::Instance();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.way)) + " with " + std::to_string(c.diamondsBefore));
        currency.SetGold(0);
        currency.SetDiamond(c.diamondsBefore);
        // Asked before Collect, which may spend the diamonds this answer depends on.
        EXPECT_EQ(offline.CanPayDiamonds(), c.diamondsBefore >= 50);
        OfflineCollect done = offline.Collect(2500, c.way);
        EXPECT_EQ(done.Paid(), c.paid);
        EXPECT_EQ(done.result,
                  c.paid ? OfflineCollect::Result::Paid : OfflineCollect::Result::NotEnoughDiamonds);
        EXPECT_EQ(done.cash, c.cash);
        // The answer reports the diamonds spent, not those left: 120 - 70 = 50, and 0 after a
        // refusal.
        EXPECT_EQ(done.diamonds, c.diamondsBefore - c.diamondsAfter);
        EXPECT_EQ(currency.Gold(), c.cash);
        EXPECT_EQ(currency.Diamond(), c.diamondsAfter);
    }
}

TEST_F(OfflineMgrTest, WithoutTheWindowTheOpeningIsLogged) {
    // With no function set, the opening goes to the log and carries the capped time, 300 of the
    // 600 s.
    EconomyWindows::Instance().openOffline = nullptr;
    Away(600);
    EXPECT_TRUE(log.Contains("OfflineWindow not built yet: time away 300"));
}

}  // namespace

namespace {

// Notes the leave stamp at the moment a SaveGame message arrives, which shows whether the stamp
// was set before or after the save.
struct StampAtSave {
    std::vector<std::int64_t> stamps;
    void OnSave(const Payload&) { stamps.push_back(OfflineMgr::Instance().OfflineDate()); }
};

// Has no set-up of its own, since its test reaches the main state through the Launch component and
// not through StartEconomy.
class OfflineLaunchTest : public EconomyFixture {};

TEST_F(OfflineLaunchTest, LeavingStampsBeforeSavingAndComingBackPaysOnce) {
    AddDefaultTables();
    StampAtSave save;
    Send::RegisterMsg(SendType::SaveGame, BroadcastCallBack::Of<&StampAtSave::OnSave>(&save));
    bus.Listen({SendType::OfflineTimeGain});
    eng->scene().Create("Launch")->AddComponent<Launch>();
    // The limit of 100 frames turns a start-up that never reaches the main state into a failed
    // check below instead of an endless loop.
    for (int i = 0; i < 100 && GameStateMgr::Instance().curState != GameState::Main; ++i) eng->Frame();
    ASSERT_EQ(bus.Count(SendType::OfflineTimeGain), 1);  // play starting counts as a return
    eng->SetFocus(false);
    ASSERT_EQ(save.stamps.size(), 1u);
    EXPECT_EQ(save.stamps[0], Now());
    eng->wallClock().Advance(100);
    eng->SetFocus(true);
    EXPECT_EQ(save.stamps.size(), 1u);  // coming back saves nothing
    ASSERT_EQ(bus.Count(SendType::OfflineTimeGain), 2);
    // 100 s lie under the cap, so the message carries the full time.
    EXPECT_EQ(Arg<std::int64_t>(bus.Last(SendType::OfflineTimeGain)->payload, 0), 100);
    eng->wallClock().Advance(50);
    eng->Quit();
    ASSERT_EQ(save.stamps.size(), 2u);
    // The clock has moved 50 s since the return. Had quitting saved before stamping, the stamp
    // seen here would be older than the present time.
    EXPECT_EQ(save.stamps[1], Now());
}

}  // namespace
