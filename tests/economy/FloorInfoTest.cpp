/*
 * Checks a single floor through its life: unlock price, construction wait, level upgrades,
 * earnings, prestige and reload from saved values. Rows, research and saved keys are prepared
 * before StartEconomy, since floors take their values from them when they are built. Prices and
 * gains are compared with hand-worked products of powers of ten, so changing a table row in a test
 * also changes the expected number. Waits follow the wall clock, but a floor notices their end
 * only while ticking, so those tests advance the clock and then tick for a little over a second.
 */
#include <gtest/gtest.h>

#include "framework/LocalSave.h"
#include "support/EconomyFixture.h"

namespace {

class FloorInfoTest : public EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        AddDefaultTables();
    }
    // Opens a floor at `level` without paying, the way a saved game would have it.
    static FloorInfo& OpenAt(int factory, int floorID, int level) {
        // Each UpgradeSuccess adds one level, and a floor already at the level is left alone.
        // Later calls on the same floor continue from where it stands, as the cool-down test does
        // with levels 1, 20 and 25.
        FloorInfo& f = Floor(factory, floorID);
        while (f.Level() < level) f.UpgradeSuccess();
        return f;
    }
};

TEST_F(FloorInfoTest, UnlockPricesFollowTheFloorIdAndThePreviousGrindRate) {
    AddFloor(11, 2, 2);  // previous row of floor 12
    AddFloor(12, 2, 3);
    StartEconomy();
    // The price is 10^(floor ID + 1) x 2 x (1 + 3 x grind rate of the row before). Floor 12
    // follows floor 11 with rate 2, which gives the factor 7.
    struct Case {
        int factory, floor;
        double price;
    } cases[] = {
        {1, 1, 0},                         // first floor of the first factory
        {1, 2, 1e3 * 2 * (1 + 3 * 1)},     // 10^3 x 2 x (1 + 3 x 1)
        {2, 11, 1e12 * 2 * (1 + 3 * 10)},  // first floor of a later factory of the same world pays
        {2, 12, 1.4e14},                   // 10^13 x 2 x 7
        {3, 21, 1e22 * 2 * (1 + 3 * 10)},  // first floor of the next world, while it is not current
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(Floor(c.factory, c.floor).GetUnlockCost(), c.price) << c.floor;
}

TEST_F(FloorInfoTest, TheFirstFloorOfTheCurrentWorldIsFree) {
    // The current world and factory are saved before the start so that the game opens in world
    // 101. That alone makes floor 21 free; seen from world 100 it costs 6.2e23.
    LocalSave::SetInt("CUR_WORLD_ID_KEY", 101);
    LocalSave::SetInt("CURRENT_FACTORY_ID_KEY", 3);
    StartEconomy();
    EXPECT_EQ(Floor(3, 21).GetUnlockCost(), 0);
    EXPECT_TRUE(Floor(3, 21).IsFreeCost());
    EXPECT_FALSE(Floor(1, 1).IsFreeCost() && Floor(2, 11).IsFreeCost());
}

TEST_F(FloorInfoTest, AMissingPreviousRowMakesTheUnlockFree) {
    // Only rows 5 and 6 remain. Floor 5 has no row 4 to take a grind rate from and costs 0, while
    // floor 6 finds rate 1 and costs 10^7 x 2 x (1 + 3) = 8e7.
    RefFloor::cacheMap.clear();
    AddFloor(5, 1, 1);
    AddFloor(6, 1, 1);
    StartEconomy();
    EXPECT_EQ(Floor(1, 5).GetUnlockCost(), 0);
    EXPECT_DOUBLE_EQ(Floor(1, 6).GetUnlockCost(), 1e7 * 2 * 4);
}

TEST_F(FloorInfoTest, UpgradePricesGrowWithLevelPrestigeAndManagers) {
    AddFloor(12, 2, 3);
    AddFloor(17, 2, 3);
    StartEconomy();
    FloorInfo& f = OpenAt(2, 12, 4);
    // The last factor is the level, 4 here; floor 17 below is at level 1 and has no such factor.
    EXPECT_DOUBLE_EQ(f.GetUpgradeCost(), 1.44e14);  // 10^12 x 4 x 3 x 3 x 4
    EXPECT_EQ(Floor(2, 13).GetUpgradeCost(), 0);    // level 0
    // The addition is a fraction added to 1, so -0.5 halves the price. It is read at the next
    // call, with no RefreshData in between.
    CEOMgr::Instance().additionDic[CEOSkillType::UpgradePrice1] = -0.5f;
    EXPECT_DOUBLE_EQ(f.GetUpgradeCost(), 0.72e14);
    FloorInfo& upper = OpenAt(2, 17, 1);  // positions 6..10 use the other manager skill
    EXPECT_DOUBLE_EQ(upper.GetUpgradeCost(), 1e17 * 4 * 3 * 3);
    // The discount is taken back first, so that the doubling by one prestige level is seen on its
    // own.
    CEOMgr::Instance().additionDic[CEOSkillType::UpgradePrice1] = 0;
    f.SetPrestigeLv(1);
    f.RefreshData();
    EXPECT_DOUBLE_EQ(f.GetUpgradeCost(), 2 * 1.44e14);
}

TEST_F(FloorInfoTest, LevelCapAtTwentyFive) {
    StartEconomy();
    SetGold(1e30);
    // One level below the cap, so the single upgrade that follows reaches it.
    FloorInfo& f = OpenAt(1, 1, 24);
    EXPECT_TRUE(f.CanUpgrade());
    EXPECT_TRUE(f.TryUpgrade());
    EXPECT_EQ(f.Level(), 25);
    EXPECT_TRUE(f.IsMax());
    EXPECT_FALSE(f.CanUpgrade());
    EXPECT_FALSE(f.CanUnlock());
    // Gold is plentiful, so the refusal can only come from the cap, and it must come before
    // anything is charged.
    double before = Gold();
    EXPECT_FALSE(f.TryUpgrade());
    EXPECT_EQ(Gold(), before);
}

TEST_F(FloorInfoTest, StepsAndBars) {
    StartEconomy();
    FloorInfo& f = Floor(1, 1);
    // Levels 0 to 4 are step 1 and step 2 starts at 5, with five levels to a bar: level 7 shows (7
    // - 5) / 5 = 0.4. Step 4 runs from 15 to 25, so level 16 shows 1 / 10. At level 25 the bar
    // stays full instead of starting again.
    struct Case {
        int level, step;
        float bar;
    } cases[] = {{0, 1, 0.0f},  {4, 1, 0.8f},  {5, 2, 0.0f},  {7, 2, 0.4f},
                 {15, 4, 0.0f}, {16, 4, 0.1f}, {20, 4, 0.5f}, {25, 5, 1.0f}};
    for (const auto& c : cases) {
        f.SetLevel(c.level);
        EXPECT_EQ(f.GetShowStep(), c.step) << c.level;
        EXPECT_FLOAT_EQ(f.GetStepProgress(), c.bar) << c.level;
        // This counter runs in fives even inside the longer step 4: level 16 gives 2 and level 20
        // starts again at 1.
        EXPECT_EQ(f.CurStepLevel, c.level % 5 + 1);
    }
}

TEST_F(FloorInfoTest, SkipPricesChargeFiveDiamondsPerWholeMinuteLeftPlusFive) {
    StartEconomy();
    FloorInfo& f = Floor(1, 2);
    f.SetUnlockTime(Now());  // progress 0: the whole wait is left
    // Part minutes are dropped before pricing: 10.2 minutes cost 10 x 5 + 5 = 55, and under a
    // minute only the 5 remains.
    struct Case {
        float minutes;
        double price;
    } cases[] = {{0.5f, 5}, {1.0f, 10}, {10.2f, 55}, {59.9f, 300}};
    for (const auto& c : cases) {
        f.TotalUnlockTime = c.minutes;
        EXPECT_EQ(f.GetSkipUnlockTimeCost(), c.price) << c.minutes;
    }
    f.TotalUnlockTime = 10;
    // Ten minutes are 600 s, so 300 s leave five whole minutes: 5 x 5 + 5 = 30.
    eng->wallClock().Advance(300);  // half way
    EXPECT_FLOAT_EQ(f.GetUnlockTimeProgress(), 0.5f);
    EXPECT_EQ(f.GetSkipUnlockTimeCost(), 30);
    eng->wallClock().Advance(-1000);  // clock set back: progress stays at 0
    EXPECT_EQ(f.GetUnlockTimeProgress(), 0);
}

TEST_F(FloorInfoTest, GainsAndIncomes) {
    AddFloor(12, 2, 3);
    StartEconomy();
    FloorInfo& first = OpenAt(1, 1, 1);
    EXPECT_DOUBLE_EQ(first.gain, 20);  // 10^0 x 10 x 1 x 2
    EXPECT_FLOAT_EQ(first.productTime, 4);
    EXPECT_DOUBLE_EQ(first.GetPerSecondIncome(), 5);
    // The flag triples the income at the next call, 5 x 3 = 15, with no refresh, because the boost
    // is applied when the income is asked for.
    Factories().BoostOpen = true;
    EXPECT_DOUBLE_EQ(first.GetPerSecondIncome(), 15);
    Factories().BoostOpen = false;
    EXPECT_DOUBLE_EQ(OpenAt(2, 12, 3).gain, 4.8e12);  // 10^11 x (10 + 14) x 2
    EXPECT_EQ(Floor(1, 3).GetPerSecondIncome(), 0);   // never opened
    CEOMgr::Instance().additionDic[CEOSkillType::Profits] = 0.5f;
    // The gain is a stored value, so a changed manager bonus shows only after a refresh: 20 x (1 +
    // 0.5) = 30.
    first.RefreshData();
    EXPECT_DOUBLE_EQ(first.gain, 30);
}

TEST_F(FloorInfoTest, ResearchRevenueActsOnTheFirstThreePositionsConveyorOnEveryClock) {
    AddResearch(1, ProfitType::Revenue, 1.0f);
    AddResearch(2, ProfitType::ConveyorSpeed, 0.5f);
    StartEconomy();
    for (auto& info : UpgradeMgr::Instance().upgradeDic[UpgradeType::Common]) info->SetLv(1);
    FloorInfo& third = OpenAt(1, 3, 1);
    FloorInfo& fourth = OpenAt(1, 4, 1);
    // The research levels are already set, yet these gains do not include them. RefreshProfit is
    // what carries research into the floors, so the values taken here serve as the baseline.
    double thirdBefore = third.gain, fourthBefore = fourth.gain;
    Factories().RefreshProfit();
    EXPECT_DOUBLE_EQ(third.gain, 2 * thirdBefore);
    EXPECT_DOUBLE_EQ(fourth.gain, fourthBefore);
    // Conveyor research of 0.5 gives 1 + 0.5, and it reaches the fourth position, where revenue
    // research does not. One Update then adds 1.5 frame times to the clock.
    EXPECT_FLOAT_EQ(fourth.ConveyorSpeedMul, 1.5f);
    fourth.curTime = 0;
    fourth.Update(1.0f);
    EXPECT_FLOAT_EQ(fourth.curTime, 1.5f * eng->time().deltaTime());
}

TEST_F(FloorInfoTest, StrikesEarnTheGainScaledByTheClock) {
    StartEconomy();
    FloorInfo& f = OpenAt(1, 1, 1);  // gain 20, product time 4
    bus.Listen({SendType::FloorEarnCoin, SendType::AddAchievement});
    // A strike earns gain x clock / product time: 20 x 6 / 4 = 30 and 20 x 3 / 4 = 15. A longer
    // clock pays more and is not capped at the product time.
    struct Case {
        float clock;
        double earned;
    } cases[] = {{6, 30}, {3, 15}, {4, 20}};
    for (const auto& c : cases) {
        // Emptied for each case so that the store afterwards equals what one strike earned.
        Factory(1).SetCoin(0);
        f.curTime = c.clock;
        f.AddCoin();
        EXPECT_DOUBLE_EQ(Factory(1).Coin(), c.earned) << c.clock;
        EXPECT_EQ(f.curTime, 0);
        const auto* m = bus.Last(SendType::FloorEarnCoin);
        const Payload* p = m ? &m->payload : nullptr;
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(Arg<int>(*p, 0), 1);
        EXPECT_DOUBLE_EQ(Arg<double>(*p, 1), c.earned);
    }
    EXPECT_EQ(bus.Count(SendType::AddAchievement), 3);
    // Another factory's floor earns without announcing it.
    FloorInfo& other = OpenAt(2, 11, 1);
    bus.Clear();
    other.curTime = 1;
    other.AddCoin();
    EXPECT_EQ(bus.Count(SendType::FloorEarnCoin), 0);
    EXPECT_GT(Factory(2).Coin(), 0);
}

TEST_F(FloorInfoTest, CoolDownByLevel) {
    StartEconomy();
    FloorInfo& f = OpenAt(1, 1, 1);
    // The cool-down is 5 minus 0.1 for each level: 4.9 at level 1, 3.0 at 20 and 2.5 at 25.
    EXPECT_FLOAT_EQ(f.CDTime, 4.9f);
    EXPECT_FLOAT_EQ(f.damage, 5.4f);
    // The limit is inclusive: 4.8 is too early, exactly 4.9 is enough.
    f.curTime = 4.8f;
    EXPECT_FALSE(f.IsCanAttact());
    f.curTime = 4.9f;
    EXPECT_TRUE(f.IsCanAttact());
    OpenAt(1, 1, 20);
    EXPECT_FLOAT_EQ(f.CDTime, 3.0f);
    OpenAt(1, 1, 25);
    EXPECT_FLOAT_EQ(f.CDTime, 2.5f);
}

TEST_F(FloorInfoTest, PrestigeDoublesForGoodUpToThePositionNumber) {
    StartEconomy();
    FloorInfo& f = OpenAt(1, 3, 1);
    double levelOneGain = f.gain;
    // Position 3 allows three rounds. Each puts the floor back to level 1 but leaves it open, and
    // doubles the profit: 2, 4, then 8.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(f.IsPrestigeMax());
        OpenAt(1, 3, 25);
        f.PrestigeUpgrade();
        EXPECT_EQ(f.Level(), 1);
        EXPECT_EQ(f.State, FloorState::Unlock);
    }
    EXPECT_TRUE(f.IsPrestigeMax());
    EXPECT_EQ(f.CurPrestigeProfit, 8);
    EXPECT_DOUBLE_EQ(f.gain, 8 * levelOneGain);
    // Saved floor keys end in the floor ID and then the factory ID, so this is floor 3 of factory
    // 1.
    EXPECT_EQ(LocalSave::GetInt("FLOOR_PRESTIGE_LEVEL_3_1", 0), 3);
    EXPECT_EQ(f.GetPrestigeProfit(3), 8);
    f.SetPrestigeLv(2);
    // 0 asks for the floor's own prestige level, now 2, giving 2 x 2 = 4; a positive argument is
    // used as the level itself.
    EXPECT_EQ(f.GetPrestigeProfit(0), 4);
    const auto& events = eng->analytics().events();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back()["name"], "PrestigeUp:0003_003");
}

TEST_F(FloorInfoTest, OpeningAFloorSendsItsMessagesInOrder) {
    StartEconomy();
    SetGold(1e6);
    bus.Listen({SendType::TrySetTotalSecondIncome, SendType::FloorUpgrade, SendType::UnlockFloorSuccess,
                SendType::MissionValueAdd, SendType::FloorUnlock, SendType::ShowNewFloor});
    ASSERT_TRUE(Floor(1, 1).TryUnlock(false, false));
    // Payment is reported before the floor changes, the income request goes out ahead of the
    // upgrade message, and FloorUnlock closes the sequence after the mission reports. The indexes
    // checked below depend on this order.
    std::vector<SendType> expected = {SendType::MissionValueAdd,  // the spend report of the (free) price
                                      SendType::TrySetTotalSecondIncome,
                                      SendType::FloorUpgrade,
                                      SendType::UnlockFloorSuccess,
                                      SendType::MissionValueAdd,
                                      SendType::MissionValueAdd,
                                      SendType::MissionValueAdd,
                                      SendType::FloorUnlock};
    EXPECT_EQ(bus.Types(), expected);
    EXPECT_EQ(Arg<MissionType>(bus.messages[4].payload, 0), MissionType::UnlockFactory);
    EXPECT_EQ(Arg<MissionType>(bus.messages[5].payload, 0), MissionType::ReachFloorAny);
    EXPECT_EQ(Arg<MissionType>(bus.messages[6].payload, 0), MissionType::ReachFloor);
    EXPECT_EQ(Arg<FloorState>(bus.messages[3].payload, 1), FloorState::Unlock);
    // A new floor starts with 80% of its cool-down done, 3.92 of 4.9 s, so its first strike is
    // about a second away.
    EXPECT_FLOAT_EQ(Floor(1, 1).curTime, 0.8f * 4.9f);
    // A second floor has no factory report.
    bus.Clear();
    ASSERT_TRUE(Floor(1, 2).TryUnlock(false, false));
    EXPECT_EQ(bus.Count(SendType::MissionValueAdd), 3);  // spend + two floor reports
    // ShowNewFloor comes a second later, once per opened floor.
    EXPECT_EQ(bus.Count(SendType::ShowNewFloor), 0);
    // No frame has run since either opening, so both delayed messages fall into these 61 frames,
    // one more than a second to allow for rounding.
    Frames(61);
    EXPECT_EQ(bus.Count(SendType::ShowNewFloor), 2);
    const auto& events = eng->analytics().events();
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events[0]["name"], "FactoryUnlock:0001");
    EXPECT_EQ(events[1]["event"], "production");
    EXPECT_EQ(events[1]["world"], 100);
    EXPECT_EQ(events[1]["floor"], 1);
}

TEST_F(FloorInfoTest, AConstructionWaitChargesTwiceAndEndsOnTheWallClock) {
    AddFloor(2, 1, 2, 10.0f);
    StartEconomy();
    OpenAt(1, 1, 1);
    FloorInfo& f = Floor(1, 2);
    double price = f.GetUnlockCost();
    // Enough for three payments: starting the wait takes one, opening after it takes another, and
    // one price is left at the end.
    SetGold(3 * price);
    EXPECT_FALSE(f.TryUnlock(false, false));
    EXPECT_EQ(f.State, FloorState::WaitCutDown);
    EXPECT_EQ(f.UnlockTime(), Now());
    EXPECT_EQ(Gold(), 2 * price);
    // The wait is 600 s. This stops just short of it, so a floor that finished early would be
    // caught; the next 10 s complete it.
    eng->wallClock().Advance(590);
    Tick(61);  // one check a second
    EXPECT_EQ(f.State, FloorState::WaitCutDown);
    eng->wallClock().Advance(10);
    Tick(61);
    EXPECT_EQ(f.State, FloorState::CompleteCutDown);
    EXPECT_TRUE(f.TryUnlock(false, false));
    EXPECT_EQ(f.Level(), 1);
    // The start time is cleared on opening, because 0 stands for no wait.
    EXPECT_EQ(f.UnlockTime(), 0);
    EXPECT_EQ(Gold(), price);
}

TEST_F(FloorInfoTest, SkippingAWait) {
    AddFloor(2, 1, 2, 10.0f);
    AddFloor(3, 1, 3, 10.0f);
    AddFloor(11, 2, 1, 5.0f);
    StartEconomy();
    OpenAt(1, 1, 1);
    SetGold(1e9);
    FloorInfo& ad = Floor(1, 2);
    EXPECT_FALSE(ad.TrySkipUnlockTime(UnLockType::AD));  // no wait running
    ad.TryUnlock(false, false);
    EXPECT_TRUE(ad.TrySkipUnlockTime(UnLockType::AD));
    EXPECT_EQ(ad.State, FloorState::CompleteCutDown);  // still needs its price to open
    EXPECT_EQ(ad.Level(), 0);

    FloorInfo& paid = Floor(1, 3);
    paid.TryUnlock(false, false);
    // A ten-minute wait costs 10 x 5 + 5 = 55 diamonds, so 54 is one short. With 60 the skip goes
    // through and leaves 5.
    CurrencyMgr::Instance().SetDiamond(54);
    EXPECT_FALSE(paid.TrySkipUnlockTime(UnLockType::Diamond));  // costs 55
    CurrencyMgr::Instance().SetDiamond(60);
    EXPECT_TRUE(paid.TrySkipUnlockTime(UnLockType::Diamond));
    EXPECT_EQ(CurrencyMgr::Instance().Diamond(), 5);
    EXPECT_EQ(paid.State, FloorState::CompleteCutDown);

    // The first floor of a factory opens at once when its wait is skipped.
    SetGold(1e20);
    // The wait of floor 11 comes from the 5 minutes in its row, and the 1e20 gold covers its price
    // of 10^12 x 2 x 31 = 6.2e13.
    FloorInfo& first = Floor(2, 11);
    first.TryUnlock(false, false);
    ASSERT_EQ(first.State, FloorState::WaitCutDown);
    bus.Listen({SendType::FloorUnlock});
    EXPECT_TRUE(first.TrySkipUnlockTime(UnLockType::AD));
    EXPECT_EQ(first.Level(), 1);
    EXPECT_EQ(first.State, FloorState::Unlock);
    EXPECT_EQ(bus.Count(SendType::FloorUnlock), 1);
}

TEST_F(FloorInfoTest, TheFirstFloorOfAFactoryOpensItselfWhenItsWaitEnds) {
    AddFloor(11, 2, 1, 1.0f);
    StartEconomy();
    // Factory 2 is put on screen first, since floors of a factory that is off screen do not
    // advance.
    Factories().SetCurFactoryID(2);
    SetGold(1e20);
    FloorInfo& f = Floor(2, 11);
    f.TryUnlock(false, false);
    ASSERT_EQ(f.State, FloorState::WaitCutDown);
    eng->wallClock().Advance(61);
    Tick(61);
    EXPECT_EQ(f.State, FloorState::Unlock);
    EXPECT_EQ(f.Level(), 1);
}

TEST_F(FloorInfoTest, StateAndSavedValuesSurviveAReload) {
    AddFloor(12, 2, 3, 30.0f);
    StartEconomy();
    SetGold(1e20);
    OpenAt(2, 11, 1);
    FloorInfo& waiting = Floor(2, 12);
    waiting.TryUnlock(false, false);
    OpenAt(2, 13, 4);
    EXPECT_EQ(LocalSave::GetInt("FLOOR_LEVEL_13_2", 0), 4);
    EXPECT_EQ(LocalSave::GetString("FLOOR_UNLOCK_TIME_12_2", ""), std::to_string(Now()));

    // Building a floor from the same factory and row reads the saved keys again. A start time
    // without a level comes back as waiting, a level as unlocked, and neither as locked.
    FloorInfo reloadedWait(&Factory(2), RefFloor::GetRef(12));
    EXPECT_EQ(reloadedWait.State, FloorState::WaitCutDown);
    FloorInfo reloadedOpen(&Factory(2), RefFloor::GetRef(13));
    EXPECT_EQ(reloadedOpen.State, FloorState::Unlock);
    EXPECT_EQ(reloadedOpen.Level(), 4);
    EXPECT_EQ(reloadedOpen.CurStepLevel, 5);
    FloorInfo reloadedLock(&Factory(2), RefFloor::GetRef(14));
    EXPECT_EQ(reloadedLock.State, FloorState::Lock);
}

TEST_F(FloorInfoTest, DamagedSavedValuesGiveAClearErrorAndSafeState) {
    // Both values are planted before the start, when floors load. Text that is no number reads as
    // 0, which means no wait and so a locked floor. A level of 99 is held to the cap of 25, and
    // the log names the key and the value found.
    LocalSave::SetString("FLOOR_UNLOCK_TIME_2_1", "soon");
    LocalSave::SetInt("FLOOR_LEVEL_3_1", 99);
    StartEconomy();
    EXPECT_EQ(Floor(1, 2).UnlockTime(), 0);
    EXPECT_EQ(Floor(1, 2).State, FloorState::Lock);
    EXPECT_EQ(Floor(1, 3).Level(), 25);
    EXPECT_TRUE(log.Contains("FLOOR_LEVEL_3_1 holds 99"));
}

}  // namespace
