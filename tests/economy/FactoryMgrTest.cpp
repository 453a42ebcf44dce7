/*
 * Checks how factories are grouped into worlds, which one is current, and what follows from that:
 * whose floor clocks run, whose coins are collected and where navigation may lead. Actions go in
 * as direct calls or as messages, and the outcome is read from the manager, the floors, LocalSave,
 * the recorded bus and the probes. Changes to the tables, such as clearing the world rows or
 * adding a research row, come before StartEconomy so that the economy starts with them. Time is
 * driven by Tick, which counts frames, 60 to the second.
 */
#include <gtest/gtest.h>

#include "framework/LocalSave.h"
#include "framework/Probes.h"
#include "support/EconomyFixture.h"

namespace {

class FactoryMgrTest : public EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        AddDefaultTables();
    }
};

TEST_F(FactoryMgrTest, AFreshInstallStartsOnTheFirstFactoryOfWorldHundred) {
    StartEconomy();
    EXPECT_EQ(Factories().CurFactoryID(), 1);
    EXPECT_EQ(Factories().CurWorldID(), 100);
    ASSERT_NE(Factories().RefWorld(), nullptr);
    EXPECT_EQ(Factories().RefWorld()->Index, 100);
    EXPECT_EQ(Factories().maxWorldID, 101);
    EXPECT_EQ(Factories().FactoryDic().size(), 3u);
    EXPECT_EQ(Factories().GetPointCount(), 2);
    EXPECT_EQ(Factories().GetPortalID(), 100);
}

TEST_F(FactoryMgrTest, WorldOfAFactory) {
    StartEconomy();
    // Factories 1 and 2 share world 100 and factory 3 lies in world 101. Id 9 belongs to no
    // factory, yet it is answered with the last world, 101, rather than with an error value.
    struct Case {
        int factory, world;
    } cases[] = {{1, 100}, {2, 100}, {3, 101}, {9, 101}};
    for (const auto& c : cases) EXPECT_EQ(Factories().GetWorldID(c.factory), c.world) << c.factory;
}

TEST_F(FactoryMgrTest, NavigationStaysInsideTheWorldAndNeedsAStartedFactory) {
    StartEconomy();
    FactoryMgr& m = Factories();
    // An answer of 0 means that there is no factory to go to; false asks for the one before and
    // true for the one after.
    EXPECT_EQ(m.GetNextFactoryID(false), 0);  // first factory of the world
    EXPECT_EQ(m.GetNextFactoryID(true), 0);   // first floor still level 0
    EXPECT_FALSE(m.IsShowNextWorld());
    Floor(1, 1).UpgradeSuccess();
    EXPECT_EQ(m.GetNextFactoryID(true), 2);
    EXPECT_EQ(m.GetNextFactory(true), &Factory(2));
    m.SetCurFactoryID(2);
    // The choice is stored as soon as it is made, without waiting for a SaveGame message.
    EXPECT_EQ(LocalSave::GetInt("CURRENT_FACTORY_ID_KEY", 0), 2);
    EXPECT_EQ(m.GetNextFactoryID(false), 1);
    // Floor 11 is the first floor of factory 2. Opening it rules out "not started" as the reason
    // for the 0 below, which leaves the end of the world as the cause.
    Floor(2, 11).UpgradeSuccess();
    EXPECT_EQ(m.GetNextFactoryID(true), 0);  // last factory of world 100
    EXPECT_EQ(m.GetFacotryInfoFromID(42), nullptr);
    EXPECT_TRUE(log.Contains("FactoryInfo is null: 42"));
}

// Only the factory on screen runs its floors' clocks, whichever it has become meanwhile.
TEST_F(FactoryMgrTest, OnlyTheFactoryOnScreenRunsAndASwitchMovesTheClock) {
    StartEconomy();
    FactoryMgr& m = Factories();
    Floor(1, 1).UpgradeSuccess();
    Floor(2, 11).UpgradeSuccess();
    Tick(30);
    // The readings are kept and later values compared with them, so the test does not depend on
    // where a floor's clock starts.
    float first = Floor(1, 1).curTime, second = Floor(2, 11).curTime;
    EXPECT_GT(first, 0.0f);
    m.SetCurFactoryID(2);
    Tick(30);
    // The equality is exact: a factory that goes off screen keeps its clock where it was, neither
    // advanced nor reset.
    EXPECT_EQ(Floor(1, 1).curTime, first);
    EXPECT_GT(Floor(2, 11).curTime, second);
    m.SetCurFactoryID(1);
    // One frame is enough, so the clock resumes in the first frame after the switch back.
    Tick(1);
    EXPECT_GT(Floor(1, 1).curTime, first);
}

TEST_F(FactoryMgrTest, ThePortalIsOfferedOnTheLastFactoryWhileNotInIt) {
    StartEconomy();
    FactoryMgr& m = Factories();
    EXPECT_FALSE(m.IShowPortalworld());
    // Factory 2 is the last of world 100. No floor has been opened in this test, so the portal
    // depends on the position in the world and not on progress.
    m.SetCurFactoryID(2);
    EXPECT_TRUE(m.IShowPortalworld());
    EXPECT_TRUE(m.IsCanPortal());
    m.InPortal = true;
    EXPECT_FALSE(m.IShowPortalworld());
    EXPECT_TRUE(m.IsShowPreWorld());
}

TEST_F(FactoryMgrTest, EnteringTheNextWorldAnnouncesTheWorldBeforeTheFactory) {
    StartEconomy();
    bus.Listen({SendType::WorldChange, SendType::FactoryChange});
    Factories().EnterNextWorld();
    EXPECT_EQ(bus.Types(), (std::vector<SendType>{SendType::WorldChange, SendType::FactoryChange}));
    // The first value of the WorldChange message is the id of the factory being entered, 3, and
    // not the world's id, 101.
    EXPECT_EQ(Arg<int>(bus.messages[0].payload, 0), 3);
    EXPECT_EQ(Factories().CurFactoryID(), 3);
    EXPECT_EQ(Factories().CurWorldID(), 101);
    EXPECT_EQ(LocalSave::GetInt("CUR_WORLD_ID_KEY", 0), 101);
    EXPECT_FALSE(Factories().IsCanPortal());  // last world
    Factories().EnterNextWorld();             // nowhere to go: stays
    EXPECT_EQ(Factories().CurWorldID(), 101);
    ASSERT_NE(Factories().RefWorld(), nullptr);
}

TEST_F(FactoryMgrTest, OnlyTheFactoryOnScreenProduces) {
    StartEconomy();
    Floor(1, 1).UpgradeSuccess();
    Floor(2, 11).UpgradeSuccess();
    // Both clocks are set to 0, so 60 frames must read as 1.0 on the factory on screen. The
    // tolerance covers the rounding of 60 added frame times.
    Floor(1, 1).curTime = Floor(2, 11).curTime = 0;
    Tick(60);
    EXPECT_NEAR(Floor(1, 1).curTime, 1.0f, 1e-4);
    EXPECT_EQ(Floor(2, 11).curTime, 0);
}

TEST_F(FactoryMgrTest, WithoutWorldRowsEveryFactoryProducesAndCollects) {
    // The rows have to go before StartEconomy, so that no current world is found. The limit to the
    // factory on screen then falls away and factory 2 runs too: 30 frames are about 0.5 s, above
    // the 0.4 checked below.
    RefWorld::cacheMap.clear();
    StartEconomy();
    EXPECT_EQ(Factories().RefWorld(), nullptr);
    Floor(2, 11).UpgradeSuccess();
    Floor(2, 11).curTime = 0;
    Tick(30);
    EXPECT_GT(Floor(2, 11).curTime, 0.4f);
    EXPECT_EQ(Factories().GetPortalID(), 100);
    EXPECT_TRUE(log.Contains("refWorld is Null"));
    EXPECT_FALSE(Factories().IShowPortalworld());
    // Factory 3 would lie in another world if the rows were there. Without them TotalCollect
    // reaches it as well.
    Factory(3).SetCoin(50);
    Factories().TotalCollect();
    EXPECT_EQ(Gold(), 50);
}

TEST_F(FactoryMgrTest, TheSpeedBoostRunsItsTimeAndRestartsWhenOpenedAgain) {
    AddResearch(1, ProfitType::BoostTime, 1.0f);
    StartEconomy();
    UpgradeMgr::Instance().upgradeDic[UpgradeType::Common][0]->SetLv(2);  // profit 2: 300 + 120 s
    bus.Listen({SendType::SpeedBoostOpen});
    FactoryMgr& m = Factories();
    Send::SendMsg(SendType::OpenBoost);
    EXPECT_TRUE(m.BoostOpen);
    EXPECT_EQ(m.GetBoostSpeedMul(), 3.0f);
    EXPECT_EQ(m.GetBoostTime(), 420);
    Tick(60 * 200);
    Send::SendMsg(SendType::OpenBoost);  // timer back to 0
    EXPECT_EQ(m.GetBoostTime(), 420);
    // 200 + 419 = 619 s have passed since the first opening, well beyond 420, so the boost can
    // only be open because the second message restarted its time. Two more seconds end it.
    Tick(60 * 419);
    EXPECT_TRUE(m.BoostOpen);
    Tick(120);
    EXPECT_FALSE(m.BoostOpen);
    EXPECT_EQ(m.GetBoostSpeedMul(), 1.0f);
    // Two openings and one end make three messages, and the last one carries false.
    ASSERT_EQ(bus.Count(SendType::SpeedBoostOpen), 3);
    EXPECT_FALSE(Arg<bool>(bus.Last(SendType::SpeedBoostOpen)->payload, 0));
}

TEST_F(FactoryMgrTest, AutoCollectCollectsAtOnceThenEverySecondUntilItsTimeIsUp) {
    StartEconomy();
    bus.Listen({SendType::AutoCollectOpen, SendType::GoldChange});
    FactoryMgr& m = Factories();
    Factory(1).SetCoin(10);
    Factory(3).SetCoin(1000);  // another world: never collected here
    Send::SendMsg(SendType::OpenAutoCollect);
    // No frame has run since the message, so this first collection happens while the message is
    // handled.
    EXPECT_EQ(Gold(), 10);
    EXPECT_TRUE(Arg<bool>(bus.Last(SendType::AutoCollectOpen)->payload, 0));
    // Each collection pays both factories of the world.
    auto collects = [&] { return bus.Count(SendType::GoldChange) / 2; };
    // Clearing leaves the immediate collection out of the count, so only the timed ones are
    // checked.
    bus.Clear();
    Tick(60 * 10 + 10);  // frame times are summed in single precision: a second can take 61 frames
    EXPECT_EQ(collects(), 10);
    EXPECT_NEAR(m.GetCollectTime(), 589, 1);
    Tick(60 * 591);
    EXPECT_FALSE(m.AutoCollect);
    EXPECT_FALSE(Arg<bool>(bus.Last(SendType::AutoCollectOpen)->payload, 0));
    // The bounds allow for the summed frame times: 600 s are 36000 frames, and at 61 frames for
    // each collection that makes about 590 instead of 600.
    EXPECT_GE(collects(), 585);
    EXPECT_LE(collects(), 600);
    EXPECT_EQ(Factory(3).Coin(), 1000);
}

TEST_F(FactoryMgrTest, TotalIncomeFollowsOpeningsAndUpgrades) {
    StartEconomy();
    SetGold(1e12);
    EXPECT_FALSE(Factories().HasIncome());
    Floor(1, 1).TryUnlock(false, false);
    // No Tick runs in this test, so the total has to be brought up to date by the opening and the
    // upgrade themselves.
    EXPECT_DOUBLE_EQ(Factories().FactorysPerSecondIncome, 5);
    Floor(1, 1).TryUpgrade();
    EXPECT_DOUBLE_EQ(Factories().FactorysPerSecondIncome, Floor(1, 1).GetPerSecondIncome());
    EXPECT_TRUE(Factories().HasIncome());
    EXPECT_EQ(Factories().GetUnlcokFloorCount(), 1);
    EXPECT_TRUE(Factories().IsLastFloorCanUnlock());
}

TEST_F(FactoryMgrTest, ProbesReadTheFactoryState) {
    StartEconomy();
    Floor(1, 1).UpgradeSuccess();
    Floor(1, 2).State = FloorState::WaitCutDown;
    Factory(2).SetCoin(77);
    auto& p = Probes::Instance();
    EXPECT_EQ(p.Read("factory"), 1);
    EXPECT_EQ(p.Read("world"), 100);
    EXPECT_EQ(p.Read("coin.2"), 77.0);
    EXPECT_EQ(p.Read("floor.1.level"), 1);
    EXPECT_EQ(p.Read("floor.2.state"), "WaitCutDown");
    EXPECT_EQ(p.Read("floor.1.prestige"), 0);
    EXPECT_EQ(p.Read("income"), 5.0);
    EXPECT_EQ(p.Read("speedBoost"), false);
    EXPECT_EQ(p.Read("autoCollect"), false);
    // An unknown factory id, an unknown field and an id that is no number are each answered with
    // an empty value.
    EXPECT_FALSE(p.Read("coin.99").has_value());
    EXPECT_FALSE(p.Read("floor.1.colour").has_value());
    EXPECT_FALSE(p.Read("floor.x.level").has_value());
}

}  // namespace
