/*
 * Drives the gift half of TipMgr on simulated time. Play advances the engine in small frames,
 * calls TipMgr's Update by hand and reads the ShowTip messages the bus has collected, so that
 * every offer is kept with the time it came. The tests fill the tables first, then call StartTips,
 * then Play, and compare the times with two clocks, one for cash gifts and one for chests, which
 * share a cap of two open windows. The last test uses the real start-up instead of hand-made rows.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "economy/CurrencyMgr.h"
#include "game/BattleMgr.h"
#include "game/GameStateMgr.h"
#include "game/Launch.h"
#include "progression/TipMgr.h"
#include "refdata/RefMap.h"
#include "refdata/RefTipGift.h"
#include "support/EconomyFixture.h"

namespace {

class TipGiftTest : public EconomyFixture {
protected:
    // Listening starts here, before any Play, so no offer is missed; a test that calls Stop and
    // SetUp again gets the same default tables and the same listener.
    void SetUp() override {
        EconomyFixture::SetUp();
        AddDefaultTables();
        bus.Listen({SendType::ShowTip});
    }
    static void AddGift(int index, TipGiftType type) {
        RefTipGift row;
        row.Index = index;
        row.TipGiftType = type;
        RefTipGift::cacheMap.Put(index, row);
    }
    void StartTips() {
        StartEconomy();
        TipMgr::Instance().Init();
    }
    // Plays `seconds` in quarter-second frames; each offer lands at its time and, with `closeAtOnce`,
    // its window closes in the same frame.
    void Play(double seconds, bool closeAtOnce) {
        // A quarter of a second is exact in binary, so the sums in t and played carry no rounding
        // error and the tests can compare times such as 130.0 for equality.
        const double step = 0.25;
        // The small margin keeps a rounding error in `seconds` from adding a frame: Play(0.25)
        // runs one step and Play(180) runs 720.
        for (double t = 0; t < seconds - 1e-9; t += step) {
            eng->Frame(step);
            played += step;
            // Taken after the frame and before Update, so the loop below sees only the messages
            // this Update sends.
            std::size_t before = bus.messages.size();
            TipMgr::Instance().Update();
            for (std::size_t i = before; i < bus.messages.size(); ++i) {
                auto* gift = dynamic_cast<TipGiftInfo*>(Arg<TipInfo*>(bus.messages[i].payload, 0));
                // A failed ASSERT leaves only Play; the test that called it goes on.
                ASSERT_NE(gift, nullptr);
                offers.push_back({played, gift->refTipGift.TipGiftType});
                // Recycle gives the slot back, so with closeAtOnce the cap is never reached and
                // the clocks keep running.
                if (closeAtOnce) gift->Recycle();
            }
        }
    }
    std::vector<double> TimesOf(TipGiftType type) const {
        std::vector<double> out;
        for (const auto& o : offers)
            if (o.type == type) out.push_back(o.at);
        return out;
    }
    static TipGift& gifts() { return TipMgr::Instance().tipGift; }

    struct Offer {
        double at;
        TipGiftType type;
    };
    std::vector<Offer> offers;
    double played = 0;
};

TEST_F(TipGiftTest, ChestsComeOnTheirClockWhichTheChestResearchShortens) {
    struct Case {
        int researchLv;
        std::vector<double> chests;
    };
    // 180 s, then 180 - 50 x profit after each chest.
    const std::vector<Case> cases = {{0, {180, 360}}, {1, {180, 310, 440}}};
    // At level 1 the profit is 1, so each wait after the first chest is 180 - 50 = 130 s: chests
    // at 180, 310 and 440, the next one at 570 being past the 500 s played. At level 0 the waits
    // stay at 180 s and the third chest, at 540, is past the end too.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.researchLv);
        Stop();
        SetUp();
        // These two belong to the test object, which serves both cases, so restarting the engine
        // does not clear them.
        offers.clear();
        played = 0;
        AddGift(2, TipGiftType::GoldProduct);
        AddResearch(1, ProfitType::GoldProduct, 1.0f);
        StartTips();
        // StartTips has to come first: it fills the dictionary, and begin() of an empty one could
        // not be dereferenced.
        UpgradeMgr::Instance().upgradeDic.begin()->second.front()->SetLv(c.researchLv);
        Play(500, true);
        EXPECT_EQ(TimesOf(TipGiftType::GoldProduct), c.chests);
        EXPECT_TRUE(TimesOf(TipGiftType::Cash).empty());
    }
}

TEST_F(TipGiftTest, FirstCashGiftIsSureAt130SecondsLaterOnesAreAHalfChanceEvery120) {
    AddGift(1, TipGiftType::Cash);
    StartTips();
    // One frame short of 130 s, so the single frame after it shows that the gift comes exactly
    // then.
    Play(129.75, true);
    EXPECT_TRUE(offers.empty());
    Play(0.25, true);
    ASSERT_EQ(TimesOf(TipGiftType::Cash), std::vector<double>{130.0});
    EXPECT_FALSE(gifts().firstGift);
    // Later draws: only on the 120 s beat, and about half of them pay.
    Play(120.0 * 200, true);
    // The times are exact multiples of 0.25, so a draw on the beat, at 250 or 370 for example,
    // leaves a remainder of exactly 0.
    for (double at : TimesOf(TipGiftType::Cash)) EXPECT_EQ(std::fmod(at - 130.0, 120.0), 0.0) << at;
    const auto later = static_cast<double>(TimesOf(TipGiftType::Cash).size() - 1);
    // Of 200 even draws about 100 pay, with a standard deviation of about 7; the bounds of 76 and
    // 124 lie more than three deviations away, so chance alone will hardly fail the test.
    EXPECT_GT(later, 200 * 0.38);
    EXPECT_LT(later, 200 * 0.62);
}

TEST_F(TipGiftTest, ReachingTheCapStopsAndZeroesBothClocksUntilAWindowCloses) {
    AddGift(1, TipGiftType::Cash);
    AddGift(2, TipGiftType::GoldProduct);
    StartTips();
    Play(180, false);  // cash at 130, chest at 180: two on screen
    ASSERT_EQ(offers.size(), 2u);
    EXPECT_EQ(gifts().curShowCount, 2);
    EXPECT_EQ(gifts().curTime, 0.0f);
    EXPECT_EQ(gifts().curGoldTime, 0.0f);
    Play(1000, false);
    EXPECT_EQ(offers.size(), 2u);  // never tapped: the slots stay taken
    EXPECT_EQ(gifts().curTime, 0.0f);
    gifts().GetGiftTip(TipGiftType::GoldProduct)->Recycle();
    EXPECT_EQ(gifts().curShowCount, 1);
    gifts().GetGiftTip(TipGiftType::Cash)->Recycle();
    Play(180, false);
    // 1180 s had been played when both windows were closed, and the chest clock starts again from
    // zero, so the second chest comes at 1180 + 180 = 1360. Cash is not compared, because its next
    // draw, at 1300, is only a half chance.
    EXPECT_EQ(TimesOf(TipGiftType::GoldProduct), (std::vector<double>{180, 1360}));
}

TEST_F(TipGiftTest, MissingRowsOfferNothingButTheClocksRestart) {
    AddGift(3, TipGiftType::None);  // a None gift is never the one asked for on a cash draw
    StartTips();
    // Long enough for the cash clock to pass 130 s and the chest clock to pass 180 and 360;
    // neither has a row to offer, so no slot is taken.
    Play(400, true);
    EXPECT_TRUE(offers.empty());
    EXPECT_TRUE(gifts().firstGift);  // no cash row, so the sure first gift is still owed
    EXPECT_EQ(gifts().curShowCount, 0);
    EXPECT_FLOAT_EQ(gifts().curGoldTime, 40.0f);  // restarted at 180 and 360
}

TEST_F(TipGiftTest, EmptyTableStartsQuietly) {
    StartTips();
    Play(600, true);
    EXPECT_TRUE(offers.empty());
    EXPECT_TRUE(gifts().infoList.empty());
}

TEST_F(TipGiftTest, RewardIsSecondsOfIncomeAndTheIconFollowsTheFactory) {
    AddGift(1, TipGiftType::Cash);
    AddGift(2, TipGiftType::GoldProduct);
    RefMap chicken;
    chicken.Index = 1;
    chicken.FactoryType = FactoryType::Chicken;
    RefMap::cacheMap.Put(1, chicken);
    StartTips();
    struct Case {
        TipGiftType type;
        double income;
        double factor;
        int factoryID;
        const char* icon;
    };
    // 0.3f widened to double is about 0.300000012. With the plain double 0.3 the k worked out
    // below would be off by about 4e-7 at 10 seconds, far more than the 1e-9 allowed.
    const std::vector<Case> cases = {
        {TipGiftType::Cash, 0.0, static_cast<double>(0.3f), 1, "chest_16"},  // no income yet: worth 0
        {TipGiftType::Cash, 100.0, static_cast<double>(0.3f), 1, "chest_16"},
        {TipGiftType::GoldProduct, 100.0, 3.0, 1, "Upgrade_Treasure"},
        {TipGiftType::GoldProduct, 100.0, 3.0, 9, "chest_16"},  // no map row for factory 9
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.icon);
        Factories().FactorysPerSecondIncome = c.income;
        TipGiftInfo* gift = gifts().GetGiftTip(c.type);
        ASSERT_NE(gift, nullptr);
        EXPECT_EQ(gift->GetIconStr(true, c.factoryID), c.icon);
        std::vector<int> seen(30, 0);
        for (int i = 0; i < 300; ++i) {
            double reward = gift->GetRewardCount();
            // Without income the division below would be 0 / 0, which is NaN, so this case is
            // checked and left before it.
            if (c.income == 0) {
                EXPECT_EQ(reward, 0.0);
                continue;
            }
            // Dividing by income and factor gives back the drawn number of seconds, a whole number
            // from 10 to 29: a chest at income 100 pays from 100 x 3 x 10 = 3000 up to 100 x 3 x
            // 29 = 8700.
            double k = reward / (c.income * c.factor);
            int whole = static_cast<int>(std::lround(k));
            ASSERT_NEAR(k, whole, 1e-9);
            ASSERT_GE(whole, 10);
            ASSERT_LT(whole, 30);
            ++seen[static_cast<std::size_t>(whole)];
        }
        if (c.income > 0) {
            // The product is zero if either end is missing. With twenty equally likely values, the
            // chance that a given one is absent from 300 draws is 0.95^300, about 2 in ten
            // million.
            EXPECT_GT(seen[10] * seen[29], 0);  // both ends of the draw occur
        }
    }
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "error RefMap key:9"));
}

// A cash gift pays its reward once, or ten times after an ad; a chest pays its sale price.
TEST_F(TipGiftTest, GiftsAndChestsPayWhatTheyOffer) {
    AddGift(1, TipGiftType::Cash);
    AddGift(2, TipGiftType::GoldProduct);
    StartTips();
    const TipGiftInfo* cash = gifts().GetGiftTip(TipGiftType::Cash);
    const TipGiftInfo* chest = gifts().GetGiftTip(TipGiftType::GoldProduct);
    ASSERT_NE(cash, nullptr);
    ASSERT_NE(chest, nullptr);
    struct Case {
        const char* name;
        std::function<double()> pay;
        double paid;
    };
    const std::vector<Case> cases = {
        {"plain gift", [&] { return cash->CollectGift(150, false); }, 150},
        {"gift after an ad", [&] { return cash->CollectGift(150, true); }, 1500},
        {"gift worth nothing yet", [&] { return cash->CollectGift(0, true); }, 0},
        {"chest", [&] { return chest->SellChest(4200); }, 4200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Gold is set afresh before each payment, so no case builds on what the one before it
        // paid.
        CurrencyMgr::Instance().SetGold(1000);
        EXPECT_EQ(c.pay(), c.paid);
        EXPECT_EQ(CurrencyMgr::Instance().Gold(), 1000 + c.paid);
    }
}

TEST_F(TipGiftTest, AWindowClosedTwiceDoesNotLiftTheCap) {
    AddGift(1, TipGiftType::Cash);
    StartTips();
    Play(130, false);
    TipGiftInfo* gift = gifts().GetGiftTip(TipGiftType::Cash);
    gift->Recycle();
    // The second call must change nothing: a count lowered to -1 would let three windows open
    // before the cap of two is reached.
    gift->Recycle();
    EXPECT_EQ(gifts().curShowCount, 0);
}

// The shipped tables, through the real start-up.
class TipStartTest : public GameFixture {};

TEST_F(TipStartTest, TipsStartLastAndTheirClocksRunOnlyBehindTheGate) {
    const auto& order = Launch::InitOrder();
    ASSERT_GE(order.size(), 2u);
    EXPECT_EQ(order.back().name, "TipMgr");
    EXPECT_EQ(order[order.size() - 2].name, "TimeMgr");

    eng->scene().Create("Launch")->AddComponent<Launch>();
    for (int i = 0; i < 200 && GameStateMgr::Instance().curState != GameState::Main; ++i) eng->Frame();
    ASSERT_EQ(GameStateMgr::Instance().curState, GameState::Main);
    TipMgr& tips = TipMgr::Instance();
    EXPECT_EQ(tips.tipGift.infoList.size(), 2u);
    EXPECT_EQ(tips.tipGuide.infoList.size(), 7u);  // the farm row is left out
    EXPECT_EQ(tips.tipGift.curTime, 0.0f);         // nothing ticked while loading

    Frames(60);
    const float running = tips.tipGift.curTime;
    EXPECT_NEAR(running, 1.0f, 1e-3f);
    BattleMgr::Instance().state = BattleState::Pause;
    Frames(600);
    EXPECT_EQ(tips.tipGift.curTime, running);
    // Both clocks added the same frame times from zero before the pause, so one stored value
    // serves for an exact comparison of both.
    EXPECT_EQ(tips.tipGuide.curRandomTime, running);
}

}  // namespace
