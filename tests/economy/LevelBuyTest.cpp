/*
 * Checks buying several levels at once, first as plain functions over a simple price curve and
 * then through a floor and the victim line of a started economy. PlanLevels works out from the
 * level, the cap, the chosen amount and the cash how many levels to buy, their summed price and
 * the reason for a refusal. BuyLevels then takes a plan, spends its price once and hands the
 * number of levels to a callback, or leaves everything as it is when the plan was refused.
 */
#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <string>

#include "economy/LevelBuy.h"
#include "economy/VictimInfo.h"
#include "support/BusRecorder.h"
#include "support/EconomyFixture.h"

namespace {

// Level n costs 100 * n: the sums below are easy to check by hand.
double Linear(int level) {
    return 100.0 * level;
}

TEST(LevelBuy, AmountsAtEachCapAndCashLimit) {
    // The price at level n pays for the step from n to n + 1, so with a cap of 25 the last price
    // used is that of level 24: x10 from level 20 buys five levels for 11000. A refused x10 keeps
    // its ten levels and its price of 5500, so a caller can still show them. Max counts whole
    // levels only: 1000 pays 100 + 200 + 300 + 400, while 999 pays for three levels and 600. If
    // even one level is too dear, Max answers with that level's price and a refusal.
    struct Case {
        const char* what;
        int level, amount;
        double cash;
        int levels;
        double price;
        LevelBuyRefusal refusal;
    } cases[] = {
        {"x1 pays one level", 3, 1, 300, 1, 300, LevelBuyRefusal::None},
        {"x1 one short", 3, 1, 299, 1, 300, LevelBuyRefusal::Cash},
        {"x10 sums ten levels", 1, 10, 1e9, 10, 100.0 * (1 + 10) * 10 / 2, LevelBuyRefusal::None},
        {"x10 stops at level 25", 20, 10, 1e9, 5, 100.0 * (20 + 21 + 22 + 23 + 24), LevelBuyRefusal::None},
        {"x10 short of cash buys nothing", 1, 10, 5499, 10, 5500, LevelBuyRefusal::Cash},
        {"x100 from level 1 is the rest", 1, 100, 1e9, 24, 100.0 * 24 * 25 / 2, LevelBuyRefusal::None},
        {"x10 at level 25", 25, 10, 1e9, 0, 0, LevelBuyRefusal::MaxLevel},
        {"Max takes what the cash pays", 1, BuyAmount::MAX, 1000, 4, 1000, LevelBuyRefusal::None},
        {"Max one short of the fourth", 1, BuyAmount::MAX, 999, 3, 600, LevelBuyRefusal::None},
        {"Max stops at level 25", 22, BuyAmount::MAX, 1e9, 3, 100.0 * (22 + 23 + 24), LevelBuyRefusal::None},
        {"Max with too little shows one level", 5, BuyAmount::MAX, 10, 1, 500, LevelBuyRefusal::Cash},
        {"Max at level 25", 25, BuyAmount::MAX, 1e9, 0, 0, LevelBuyRefusal::MaxLevel},
    };
    for (const auto& c : cases) {
        LevelBuy plan = PlanLevels(c.level, 25, c.amount, c.cash, Linear);
        EXPECT_EQ(plan.levels, c.levels) << c.what;
        EXPECT_DOUBLE_EQ(plan.price, c.price) << c.what;
        EXPECT_EQ(plan.refusal, c.refusal) << c.what;
    }
}

TEST(LevelBuy, APriceThatIsNoNumberIsNeverPaid) {
    // Comparisons with NaN are false, so a test for "price above cash" alone would let such a
    // price through. The fixed amount and Max are both checked, with so much cash that an ordinary
    // price would be paid.
    auto broken = [](int) { return std::nan(""); };
    EXPECT_EQ(PlanLevels(1, 25, 10, 1e300, broken).refusal, LevelBuyRefusal::Cash);
    EXPECT_EQ(PlanLevels(1, 25, BuyAmount::MAX, 1e300, broken).refusal, LevelBuyRefusal::Cash);
}

TEST(LevelBuy, TheToggleCyclesThroughItsFourAmounts) {
    std::string seen;
    int amount = 1;
    // Five steps over four amounts, so the return from Max to x1 is seen as well.
    for (int i = 0; i < 5; ++i) {
        seen += std::string(BuyAmount::Label(amount)) + " ";
        amount = BuyAmount::Next(amount);
    }
    EXPECT_EQ(seen, "x1 x10 x100 Max x1 ");
    EXPECT_FALSE(BuyAmount::IsValid(5));
}

class LevelBuyGameTest : public EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        AddDefaultTables();
        StartEconomy();
    }
    // Raises the floor level by level without spending gold. A floor already at or above the
    // wanted level is left alone, as this never lowers one.
    static FloorInfo& OpenAt(int level) {
        FloorInfo& f = Floor(1, 1);
        while (f.Level() < level) f.UpgradeSuccess();
        return f;
    }
    // Adds the prices from level `from` up to but not including `to`: from 3 to 13 that is ten
    // prices, those of levels 3 to 12. It is summed apart from the plan, so the tests have an
    // independent figure to compare with.
    static double FloorSum(const FloorInfo& f, int from, int to) {
        double sum = 0;
        for (int lv = from; lv < to; ++lv) sum += f.GetUpgradeCostAt(lv);
        return sum;
    }
};

// Only a plan that can buy spends, once for its summed price, and raises by its levels.
TEST_F(LevelBuyGameTest, BuyingSpendsOnceAndRaisesOnlyForAPlanThatCanBuy) {
    // The plans are written by hand, so BuyLevels is tested apart from PlanLevels. The last two
    // cost 0 and any balance would cover them, which shows that the refusal decides and not the
    // price.
    struct Case {
        LevelBuy plan;
        double goldAfter;
        int raisedBy;  // 0: not raised
    } cases[] = {
        {{3, 300, LevelBuyRefusal::None}, 700, 3},
        {{1, 1000, LevelBuyRefusal::None}, 0, 1},  // the whole balance
        {{10, 5500, LevelBuyRefusal::Cash}, 1000, 0},
        {{0, 0, LevelBuyRefusal::MaxLevel}, 1000, 0},
        {{0, 0, LevelBuyRefusal::Closed}, 1000, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.plan.refusal));
        SetGold(1000);
        int raised = 0, calls = 0;
        LevelBuy answer = BuyLevels(c.plan, [&](int levels) {
            raised = levels;
            ++calls;
        });
        EXPECT_EQ(answer.refusal, c.plan.refusal);
        EXPECT_EQ(answer.levels, c.plan.levels);
        EXPECT_DOUBLE_EQ(Gold(), c.goldAfter);
        EXPECT_EQ(raised, c.raisedBy);
        // The calls are counted apart from the levels: a plan for three levels must call back once
        // with 3, and a refused plan must not call back at all.
        EXPECT_EQ(calls, c.raisedBy > 0 ? 1 : 0);
    }
}

TEST_F(LevelBuyGameTest, AFloorBuysTheLevelsForTheSummedPricesAndOnlyThose) {
    FloorInfo& f = OpenAt(3);
    double ten = FloorSum(f, 3, 13);
    // The 7 left over shows that exactly the summed price was spent, and it is too little for the
    // second try.
    SetGold(ten + 7);
    LevelBuy bought = f.TryUpgradeLevels(10);
    EXPECT_TRUE(bought.CanBuy());
    EXPECT_EQ(f.Level(), 13);
    EXPECT_DOUBLE_EQ(bought.price, ten);
    EXPECT_DOUBLE_EQ(Gold(), 7);

    // Short of cash: nothing changes, and the answer says why.
    LevelBuy refused = f.TryUpgradeLevels(10);
    EXPECT_EQ(refused.refusal, LevelBuyRefusal::Cash);
    EXPECT_EQ(f.Level(), 13);
    EXPECT_DOUBLE_EQ(Gold(), 7);

    // Max with plenty of cash stops at level 25 and pays those twelve levels.
    SetGold(1e30);
    double rest = FloorSum(f, 13, 25);
    LevelBuy max = f.TryUpgradeLevels(BuyAmount::MAX);
    EXPECT_EQ(max.levels, 12);
    EXPECT_EQ(f.Level(), 25);
    EXPECT_DOUBLE_EQ(Gold(), std::nearbyint(1e30 - rest));
    EXPECT_EQ(f.TryUpgradeLevels(BuyAmount::MAX).refusal, LevelBuyRefusal::MaxLevel);
}

TEST_F(LevelBuyGameTest, XOneIsTheSinglePriceAndALockedFloorBuysNothing) {
    FloorInfo& f = OpenAt(4);
    EXPECT_DOUBLE_EQ(f.PlanUpgrade(1).price, f.GetUpgradeCost());
    // Exactly the price of one level: the plan and CanUpgrade must agree at this limit, and the
    // purchase must go through.
    SetGold(f.GetUpgradeCost());
    EXPECT_EQ(f.PlanUpgrade(1).CanBuy(), f.CanUpgrade());
    EXPECT_TRUE(f.TryUpgrade());
    EXPECT_EQ(f.Level(), 5);
    // The gold has just been spent, yet the answer is Closed and not Cash, so a floor that is not
    // open is reported ahead of missing cash.
    EXPECT_EQ(Floor(1, 2).PlanUpgrade(10).refusal, LevelBuyRefusal::Closed);
}

TEST_F(LevelBuyGameTest, ABulkBuyPassesTheRatingLevelAndAnnouncesOnce) {
    FloorInfo& f = OpenAt(10);
    // This recorder starts listening after OpenAt has raised the floor, so those first ten levels
    // are not in its counts.
    BusRecorder heard;
    heard.Listen({SendType::ShowRate, SendType::FloorUpgrade});
    SetGold(1e30);
    f.TryUpgradeLevels(10);
    EXPECT_EQ(heard.Count(SendType::FloorUpgrade), 1);
    // Each level passed is offered to the rating prompt, so level 15 is not jumped over.
    ASSERT_EQ(heard.Count(SendType::ShowRate), 10);
    // The prompts run from level 11 to 20, which makes level 15 the fifth of them. It sits at
    // index 5 and not 4 because the one FloorUpgrade message is recorded ahead of it.
    EXPECT_EQ(std::any_cast<int>(heard.messages[5].payload[1]), 15);
}

TEST_F(LevelBuyGameTest, TheVictimLineBuysTheSameWay) {
    VictimInfo& line = *Factory(1).victimInfo;
    double sum = 0;
    // The line stands at level 1 without having been opened, so ten levels cost the prices of
    // levels 1 to 10.
    for (int lv = 1; lv < 11; ++lv) sum += line.GetUpgradeCostAt(lv);
    SetGold(sum);
    LevelBuy bought = line.TryUpgradeLevels(10);
    EXPECT_TRUE(bought.CanBuy());
    EXPECT_EQ(line.Level(), 11);
    EXPECT_DOUBLE_EQ(Gold(), 0);
    EXPECT_EQ(line.TryUpgradeLevels(1).refusal, LevelBuyRefusal::Cash);
    SetGold(1e30);
    // From level 11 only 14 levels remain up to 25, so x100 is cut to those.
    EXPECT_EQ(line.TryUpgradeLevels(100).levels, 14);
    EXPECT_EQ(line.Level(), 25);
    EXPECT_EQ(line.PlanUpgrade(10).refusal, LevelBuyRefusal::MaxLevel);
}

}  // namespace
