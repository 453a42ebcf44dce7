/*
 * Exercises a factory's victim line: its spawn interval, upgrade price, saved level, and the calls
 * it makes to its view and to the toilet window. The fixture starts an economy with default
 * tables, and Line hands out the VictimInfo that a factory owns. CountingView takes the place of
 * the real view and only counts, so spawns and refreshes become numbers. Spawning is driven frame
 * by frame, either through the whole game with Tick or by calling Update directly.
 */
#include <gtest/gtest.h>

#include "economy/EconomyWindows.h"
#include "economy/IVictimView.h"
#include "economy/VictimInfo.h"
#include "framework/LocalSave.h"
#include "support/EconomyFixture.h"

namespace {

struct CountingView : IVictimView {
    int created = 0, refreshed = 0;
    void CreateVictim() override { ++created; }
    void RefreshUI() override { ++refreshed; }
};

class VictimInfoTest : public EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        AddDefaultTables();
        StartEconomy();
    }
    static VictimInfo& Line(int factory) { return *Factory(factory).victimInfo; }
};

TEST_F(VictimInfoTest, SpawnIntervalForEveryLevel) {
    // Indexed by level - 1. The interval falls by 0.7 s a level up to level 4 and by 0.2 s up to
    // level 9, but by only 0.05 s after level 20, which ends it at 0.75 s.
    const float expected[25] = {5.3f, 4.6f, 3.9f,  3.2f, 3.0f,  2.8f, 2.6f, 2.4f, 2.2f,
                                2.1f, 2.0f, 1.8f,  1.7f, 1.6f,  1.5f, 1.4f, 1.3f, 1.2f,
                                1.1f, 1.0f, 0.95f, 0.9f, 0.85f, 0.8f, 0.75f};
    VictimInfo& line = Line(1);
    for (int level = 1; level <= 25; ++level) {
        line.SetLevel(level);
        line.FreshProductTime();
        EXPECT_FLOAT_EQ(line.productTime, expected[level - 1]) << level;
    }
}

TEST_F(VictimInfoTest, ASavedLevelGivesItsStepBarAndInterval) {
    // The level must be stored before the line is constructed, since the constructor reads it. The
    // factory's own line was already built in SetUp, hence the separate VictimInfo here.
    LocalSave::SetInt("VICTIM_LEVEL_Victim_2", 7);
    VictimInfo line(&Factory(2));
    EXPECT_EQ(line.Level(), 7);
    EXPECT_EQ(line.CurStepLevel, 3);
    EXPECT_EQ(line.GetShowStep(), 2);
    // Steps open at levels 5 and 10, so level 7 has covered (7 - 5) / (10 - 5) = 0.4 of the way.
    EXPECT_FLOAT_EQ(line.GetStepProgress(), 0.4f);
    EXPECT_FLOAT_EQ(line.productTime, 2.6f);
    EXPECT_EQ(Line(1).Level(), 1);  // separate keys per factory
    LocalSave::SetInt("VICTIM_LEVEL_Victim_3", 0);
    VictimInfo damaged(&Factory(3));
    EXPECT_EQ(damaged.Level(), 1);
}

// The price is a power of ten times 4, the floor's rate, 3 and the level. For level 24 the power
// grows by (24 - 1) div 4 = 5, from 1e11 to 1e16.
TEST_F(VictimInfoTest, UpgradePriceGrowsTenfoldEveryFourLevels) {
    // Factory 2: first floor 11, grind rate = position (floor 11 + k has rate k + 1).
    struct Case {
        int level;
        double price;
    } cases[] = {
        {1, 1e11 * 4 * 1 * 3 * 1},  // rate of floor 11 + 0
        {3, 1e11 * 4 * 2 * 3 * 3},  // floor 12
        {5, 1e12 * 4 * 2 * 3 * 5},  // (5 - 1) div 4 = 1; floor 12
        {24, 1e16 * 4 * 9 * 3 * 24},
    };
    for (const auto& c : cases) {
        Line(2).SetLevel(c.level);
        EXPECT_DOUBLE_EQ(Line(2).GetUpgradeCost(), c.price) << c.level;
    }
}

TEST_F(VictimInfoTest, UpgradingPaysAndOpensTheToiletWindowOnANewStep) {
    std::vector<int> toilets;
    EconomyWindows::Instance().showToilet = [&](int step) { toilets.push_back(step); };
    CountingView view;
    VictimInfo& line = Line(1);
    line.GetVictimView(&view);
    SetGold(1e30);
    bus.Listen({SendType::TrySetTotalSecondIncome});
    for (int from = 1; from < 25; ++from) {
        // Price and balance are read before the upgrade, because the upgrade moves the line on to
        // the next level's price.
        double price = line.GetUpgradeCost();
        double before = Gold();
        ASSERT_TRUE(line.TryUpgrade()) << from;
        EXPECT_DOUBLE_EQ(Gold(), std::nearbyint(before - price));
    }
    // Level 20 opens no step, so 24 upgrades make just four calls.
    EXPECT_EQ(toilets, (std::vector<int>{2, 3, 4, 5}));  // at 5, 10, 15, 25
    EXPECT_EQ(view.refreshed, 24);
    EXPECT_EQ(bus.Count(SendType::TrySetTotalSecondIncome), 24);
    EXPECT_TRUE(line.IsMax());
    EXPECT_FALSE(line.TryUpgrade());
    EXPECT_EQ(LocalSave::GetInt("VICTIM_LEVEL_Victim_1", 0), 25);
    SetGold(0);
    Line(2).SetLevel(3);
    EXPECT_FALSE(Line(2).TryUpgrade());
    EXPECT_EQ(Line(2).Level(), 3);
}

// Level 4 is one short of the step at 5, so a single upgrade reaches the window call while no
// showToilet callback is set.
TEST_F(VictimInfoTest, WithoutTheWindowTheToiletCallIsLogged) {
    SetGold(1e30);
    Line(1).SetLevel(4);
    Line(1).TryUpgrade();
    EXPECT_TRUE(log.Contains("NewFloorWindow not built yet: toilet step 2"));
}

TEST_F(VictimInfoTest, VictimsComeOnlyOnTheCurrentFactoryWithAnOpenFloor) {
    CountingView view, other;
    Line(1).GetVictimView(&view);
    Line(2).GetVictimView(&other);
    Tick(5);
    EXPECT_EQ(view.created, 0);  // no open floor yet
    Floor(1, 1).UpgradeSuccess();
    // Factory 2 gets an open floor too, so its count of 0 can only come from its not being the
    // current factory.
    Floor(2, 11).UpgradeSuccess();
    Tick(1);
    EXPECT_EQ(view.created, 1);  // the first one comes at once
    // Ticks are frames at 60 a second: 60 * 53 / 10 = 318 frames make 5.3 s, and two more are
    // added as margin.
    Tick(60 * 53 / 10 + 2);      // 5.3 s at level 1
    EXPECT_EQ(view.created, 2);
    EXPECT_EQ(other.created, 0);
}

TEST_F(VictimInfoTest, SpeedAboveTwoDoublesTheRate) {
    CountingView view;
    VictimInfo& line = Line(1);
    line.GetVictimView(&view);
    Floor(1, 1).UpgradeSuccess();
    struct Case {
        float mul;
        int frames;
    } cases[] = {{2.0f, 60 * 53 / 10 + 2}, {2.5f, 60 * 53 / 20 + 2}};
    for (const auto& c : cases) {
        // Zero starts a full interval. Otherwise the first victim would come at once and be
        // counted on top of the one expected.
        line.curTime = 0;
        view.created = 0;
        for (int i = 0; i < c.frames; ++i) {
            eng->Frame();
            line.Update(c.mul);
        }
        EXPECT_EQ(view.created, 1) << c.mul;
    }
}

}  // namespace
