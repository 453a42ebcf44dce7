/*
 * Fills the wheel's table with weighted slices and checks how often each one is drawn and what it
 * pays. Wheel().Init reads the table, GetSpinIndex draws the Index of a slice, GetSpinInfo finds
 * the slice for that Index, and GetReward pays it out. An Index of 0 stands for no prize, so it
 * must not turn up among the winners of a wheel that has weight.
 */
#include <gtest/gtest.h>

#include <map>

#include "economy/EconomyHooks.h"
#include "progression/SpinMgr.h"
#include "refdata/RefSpin.h"
#include "support/EconomyFixture.h"

namespace {

// weight is a share of the sum over the whole table, not a percentage.
void PutSlice(int index, RewardType type, int value, int weight) {
    RefSpin row;
    row.Index = index;
    row.RewardType = type;
    row.Value = value;
    row.Probability = weight;
    RefSpin::cacheMap.Put(index, row);
}

class SpinMgrTest : public EconomyFixture {
protected:
    static SpinMgr& Wheel() { return SpinMgr::Instance(); }
    // How often each Index wins in `n` draws.
    static std::map<int, int> Draw(int n) {
        std::map<int, int> wins;
        // A first win starts from 0, because the map creates missing entries with that value.
        for (int i = 0; i < n; ++i) ++wins[Wheel().GetSpinIndex()];
        return wins;
    }
};

TEST_F(SpinMgrTest, EachSliceWinsWithItsShareOfTheWeight) {
    PutSlice(4, RewardType::Coin, 60, 1);  // indices need not follow the table order
    PutSlice(2, RewardType::Coin, 60, 0);
    PutSlice(7, RewardType::Coin, 60, 1);
    // The weights 1, 0, 1 and 2 add up to 4, so the shares are 1/4, 0, 1/4 and 2/4.
    PutSlice(5, RewardType::Coin, 60, 2);
    Wheel().Init();
    ASSERT_EQ(Wheel().infoList.size(), 4u);
    EXPECT_EQ(Wheel().infoList[1].refSpin.Index, 2);
    EXPECT_EQ(Wheel().totalProbability, 4);
    const int n = 8000;
    auto wins = Draw(n);
    // count is used because wins[2] would insert the entry it looks for.
    EXPECT_EQ(wins.count(2), 0u);  // weight 0 never wins
    EXPECT_EQ(wins.count(0), 0u);
    // With 8000 draws the spread of a share is about 0.005 to 0.006, so a margin of 0.02 leaves
    // room for chance and still tells 0.25 from 0.50.
    EXPECT_NEAR(wins[4] / double(n), 0.25, 0.02);
    EXPECT_NEAR(wins[7] / double(n), 0.25, 0.02);
    EXPECT_NEAR(wins[5] / double(n), 0.50, 0.02);
    EXPECT_EQ(Wheel().GetSpinInfo(7)->refSpin.Index, 7);
    EXPECT_EQ(Wheel().GetSpinInfo(3), nullptr);
}

TEST_F(SpinMgrTest, PrizesPayCashByIncomeDiamondsByValueItemsNothing) {
    struct Case {
        RewardType type;
        int value;
        double income;
        double shown, gold, diamonds;
    };
    // Coin is worth value seconds of income: 60 × 2.5 = 150. Diamond is worth its plain value
    // whatever the income. Item shows its value but changes neither balance.
    const Case cases[] = {
        {RewardType::Coin, 60, 2.5, 150, 150, 0},
        {RewardType::Coin, 300, 0, 0, 0, 0},  // no income, nothing paid
        {RewardType::Diamond, 5, 2.5, 5, 0, 5},
        {RewardType::Item, 1, 2.5, 1, 0, 0},
    };
    CurrencyMgr::Instance().Init();
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.type) + " " + std::to_string(c.value));
        RefSpin::cacheMap.clear();
        // A single slice with weight 1 makes the draw certain.
        PutSlice(1, c.type, c.value, 1);
        Wheel().Init();
        // The income is copied into the lambda, because the hook stays set after this round of the
        // loop.
        EconomyHooks::Instance().totalPerSecondIncome = [income = c.income] { return income; };
        SetGold(0);
        CurrencyMgr::Instance().SetDiamond(0);
        ASSERT_EQ(Wheel().GetSpinIndex(), 1);
        const SpinInfo* prize = Wheel().GetSpinInfo(1);
        EXPECT_DOUBLE_EQ(prize->GetRewardValue(), c.shown);
        prize->GetReward();
        EXPECT_EQ(Gold(), c.gold);
        EXPECT_EQ(CurrencyMgr::Instance().Diamond(), c.diamonds);
    }
}

TEST_F(SpinMgrTest, AWheelWithoutWeightDrawsNothing) {
    // The table is empty here, so there is no weight to draw from: the draw answers 0, and looking
    // up 0 finds no slice.
    Wheel().Init();
    EXPECT_EQ(Wheel().GetSpinIndex(), 0);
    EXPECT_EQ(Wheel().GetSpinInfo(0), nullptr);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "spin has no prize to draw"));
    // A negative weight is a broken row: it counts as none instead of shifting the others.
    PutSlice(1, RewardType::Diamond, 5, -3);
    PutSlice(2, RewardType::Diamond, 5, 2);
    Wheel().Init();
    EXPECT_EQ(Wheel().infoList.size(), 2u);  // built again, not doubled
    // -3 counts as 0, so the total is 0 + 2 = 2 and slice 2 has to win all 50 draws.
    EXPECT_EQ(Wheel().totalProbability, 2);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "spin Probability below 0, index:1"));
    auto wins = Draw(50);
    EXPECT_EQ(wins[2], 50);
}

}  // namespace
