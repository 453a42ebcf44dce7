/*
 * Checks how a flying prize is drawn and what paying it does. Draw depends on the income, the
 * research level and the effects already running, so the draw test sets those first; Pay adds
 * coins or sends the message that starts a boost or auto-collect, which the bus recorder counts.
 */
#include <gtest/gtest.h>

#include "progression/FlyReward.h"
#include "support/EconomyFixture.h"

namespace {

class FlyPrizeTest : public EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        AddDefaultTables();
        AddResearch(1, ProfitType::FreeCash, 0.1f);
        StartEconomy();
        bus.Listen({SendType::OpenBoost, SendType::OpenAutoCollect});
    }
    // Finds the rows by profit type, whichever list holds them, and leaves other research alone.
    static void SetFreeCashLevel(int level) {
        for (auto& [type, list] : UpgradeMgr::Instance().upgradeDic)
            for (auto& info : list)
                if (info->refUpgrade.ProfitType == ProfitType::FreeCash) info->SetLv(level);
    }
};

// No income, no prize; the cash prize is five minutes of the income, raised by the research.
TEST_F(FlyPrizeTest, DrawOffersNothingWithoutIncomeAndCashWorthFiveMinutes) {
    // The cash is income x 300 s x (1 + 0.1 x level): 10 x 300 = 3000 at level 0, and 3000 x 1.5 =
    // 4500 at level 5.
    struct Case {
        double income;
        int research;
        bool offered;
        double cash;
    } cases[] = {
        {0, 0, false, 0},
        {-1, 0, false, 0},
        {10, 0, true, 3000},
        {10, 5, true, 4500},
    };
    Factories().AutoCollect = Factories().BoostOpen = true;  // only cash is left to draw
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.income << " a second, research " << c.research);
        Factories().FactorysPerSecondIncome = c.income;
        SetFreeCashLevel(c.research);
        auto prize = FlyReward::Draw();
        ASSERT_EQ(prize.has_value(), c.offered);
        if (!prize) continue;
        EXPECT_EQ(prize->type, FlyRewardType::Coin);
        EXPECT_DOUBLE_EQ(prize->cash, c.cash);
    }
}

// A watched ad pays the prize itself: the cash, or the start of the boost or auto-collect.
TEST_F(FlyPrizeTest, PayingGivesTheCashOrStartsTheEffect) {
    struct Case {
        FlyPrize prize;
        double paid;
        int boosts, autoCollects;
    } cases[] = {
        {{FlyRewardType::Coin, 4500}, 4500, 0, 0},
        {{FlyRewardType::Boost, 0}, 0, 1, 0},
        {{FlyRewardType::AutoCollect, 0}, 0, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.prize.type));
        // Gold is set back and the recorder emptied for each case, so the sums and counts belong
        // to one payment.
        SetGold(100);
        bus.Clear();
        EXPECT_EQ(FlyReward::Pay(c.prize), c.paid);
        EXPECT_EQ(Gold(), 100 + c.paid);
        EXPECT_EQ(bus.Count(SendType::OpenBoost), c.boosts);
        EXPECT_EQ(bus.Count(SendType::OpenAutoCollect), c.autoCollects);
    }
    EXPECT_TRUE(Factories().BoostOpen);
    EXPECT_TRUE(Factories().AutoCollect);
}

}  // namespace
