/*
 * Exercises one factory's coin store, its floors and its pooled products on the default rows. The
 * fixture only adds those rows; each test calls StartEconomy itself, so that stored values can be
 * put in place before the economy loads them. Results are read back through the factory's getters,
 * the recorded bus messages, LocalSave and the log.
 */
#include <gtest/gtest.h>

#include <limits>

#include "framework/LocalSave.h"
#include "support/EconomyFixture.h"

namespace {

class FactoryInfoTest : public EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        AddDefaultTables();
    }
};

TEST_F(FactoryInfoTest, CoinRoundsHalvesToEvenAndOnlyTheFactoryOnScreenAnnouncesIt) {
    StartEconomy();
    bus.Listen({SendType::FactoryCoinChange});
    // Ties go to the even neighbour: 10.5 gives 10, 11.5 gives 12 and -2.5 gives -2, where
    // rounding away from zero would give 11, 12 and -3. Near 1e20 neighbouring doubles lie 16384
    // apart, so the added 0.5 is lost before SetCoin sees it.
    struct Case {
        double set, stored;
    } cases[] = {{10.5, 10}, {11.5, 12}, {-2.5, -2}, {1e20 + 0.5, 1e20}};
    for (const auto& c : cases) {
        Factory(1).SetCoin(c.set);
        EXPECT_EQ(Factory(1).Coin(), c.stored) << c.set;
    }
    EXPECT_EQ(bus.Count(SendType::FactoryCoinChange), 4);
    EXPECT_EQ(Arg<int>(bus.Last(SendType::FactoryCoinChange)->payload, 0), 1);
    // Factory 2 is not the current one, so its store changes silently and the count stays at the
    // four calls made above.
    Factory(2).SetCoin(7);
    EXPECT_EQ(bus.Count(SendType::FactoryCoinChange), 4);
    Factory(1).SetCoin(std::numeric_limits<double>::quiet_NaN());  // refused, store kept
    EXPECT_EQ(Factory(1).Coin(), 1e20);
}

TEST_F(FactoryInfoTest, RunningBoostsMultiplyEveryEarning) {
    StartEconomy();
    BoostMgr::Instance().AddTime(BoostType::Boost_x2, 100);
    BoostMgr::Instance().AddTime(BoostType::Boost_x5, 100);
    // Running boosts add up, 2 + 5 = 7, rather than multiply to 10, so the 100 coins below are
    // stored as 700.
    ASSERT_EQ(BoostMgr::Instance().GetTotalMul(), 7);
    Factory(1).AddCoin(100);
    EXPECT_EQ(Factory(1).Coin(), 700);
}

TEST_F(FactoryInfoTest, CollectingMovesTheStoreToCashEvenWhenEmpty) {
    StartEconomy();
    bus.Listen({SendType::GoldChange, SendType::MissionValueAdd});
    // Collecting an empty store still sends both messages; the mission message then carries an
    // amount of 0.
    Factory(1).CollectCoin();
    EXPECT_EQ(bus.Count(SendType::GoldChange), 1);
    EXPECT_EQ(Arg<double>(bus.Last(SendType::MissionValueAdd)->payload, 1), 0);
    Factory(1).SetCoin(1234);
    Factory(1).CollectCoin();
    EXPECT_EQ(Gold(), 1234);
    EXPECT_EQ(Factory(1).Coin(), 0);
}

TEST_F(FactoryInfoTest, TheCoinStoreIsSavedOnlyAtSavePoints) {
    StartEconomy();
    Factory(3).SetCoin(123456789012.0);
    // SetCoin changes memory only. The key appears once the SaveGame message has been handled, as
    // plain digits without exponent or fraction.
    EXPECT_FALSE(LocalSave::HasKey("Factory_FACTORY_COIN_KEY3"));
    Send::SendMsg(SendType::SaveGame);
    EXPECT_EQ(LocalSave::GetString("Factory_FACTORY_COIN_KEY3", ""), "123456789012");
    Factory(3).SetCoin(1e25);
    Send::SendMsg(SendType::SaveGame);
    // A second object with the same id loads the stored text while it is constructed, so the round
    // trip is checked without restarting the economy.
    FactoryInfo reloaded(3, {});
    EXPECT_EQ(reloaded.Coin(), 1e25);  // whole-number text reads back exactly
}

TEST_F(FactoryInfoTest, ADamagedCoinTextReadsAsEmpty) {
    // The texts must be stored before StartEconomy, which is when they are read. They fail
    // differently: "lots" is no number, while "nan" is one that the C library's parsers accept,
    // yet both have to load as 0.
    LocalSave::SetString("Factory_FACTORY_COIN_KEY1", "lots");
    LocalSave::SetString("Factory_FACTORY_COIN_KEY2", "nan");
    StartEconomy();
    EXPECT_EQ(Factory(1).Coin(), 0);
    EXPECT_EQ(Factory(2).Coin(), 0);
    EXPECT_TRUE(log.Contains("lots"));
}

TEST_F(FactoryInfoTest, FloorsProgressInTableOrder) {
    StartEconomy();
    FactoryInfo& f = Factory(1);
    EXPECT_FALSE(f.IsUnlock());
    EXPECT_EQ(f.GetLastFloor(true), nullptr);
    // UpgradeSuccess raises a floor without asking for gold, so floors 1 to 3 are open afterwards.
    for (int id = 1; id <= 3; ++id) f.GetFloorInfoFromID(id)->UpgradeSuccess();
    // A floor that is still waiting does not count as open. It is the next one to open, which
    // GetLastFloor(false) returns, while GetLastFloor(true) stays on floor 3.
    f.GetFloorInfoFromID(4)->State = FloorState::WaitCutDown;
    EXPECT_EQ(f.GetLastFloor(false), f.GetFloorInfoFromID(4));
    EXPECT_EQ(f.GetLastFloor(true), f.GetFloorInfoFromID(3));
    EXPECT_TRUE(f.IsUnlock());
    EXPECT_FALSE(f.IsCompleted());
    EXPECT_EQ(f.GetFirstFloorID(), 1);
    EXPECT_EQ(f.GetFloorRate(4), 4);
    EXPECT_EQ(f.GetFloorInfoFromID(11), nullptr);
    EXPECT_DOUBLE_EQ(f.FloorsPerSecondIncome, f.GetFloorInfoFromID(1)->GetPerSecondIncome() +
                                                  f.GetFloorInfoFromID(2)->GetPerSecondIncome() +
                                                  f.GetFloorInfoFromID(3)->GetPerSecondIncome());
    f.UnlockAll();
    EXPECT_TRUE(f.IsCompleted());
    EXPECT_EQ(f.GetLastFloor(false), nullptr);
}

TEST_F(FactoryInfoTest, OnlyAffordableFloorsCountAsUpgradable) {
    StartEconomy();
    FactoryInfo& f = Factory(1);
    SetGold(0);
    EXPECT_EQ(f.GetCanUpgradeCount(), 1);  // the free first floor; closed floors cannot level up
    f.GetFloorInfoFromID(1)->UpgradeSuccess();
    EXPECT_EQ(f.GetCanUpgradeCount(), 0);
    SetGold(1e30);
    // With plenty of gold the closed floors count as well, so the answer is 10 although only floor
    // 1 has been opened.
    EXPECT_EQ(f.GetCanUpgradeCount(), 10);
}

TEST_F(FactoryInfoTest, AFactoryWithoutFloorsIsNeverStarted) {
    StartEconomy();
    FactoryInfo empty(9, {});
    EXPECT_FALSE(empty.IsUnlock());
    EXPECT_TRUE(log.Contains("floorDic count is Error!"));
    // A factory without floors has nothing left to open, so it reads as completed and at the same
    // time as not unlocked.
    EXPECT_TRUE(empty.IsCompleted());
    EXPECT_EQ(empty.GetFirstFloorID(), 0);
}

TEST_F(FactoryInfoTest, ProductsArePooledAndTheSerialWraps) {
    StartEconomy();
    FactoryInfo& f = Factory(1);
    FloorInfo& floor = *f.GetFloorInfoFromID(1);
    floor.UpgradeSuccess();
    bus.Listen({SendType::ProductInfoChange, SendType::ProductMoveComplete});
    floor.Produce();
    ASSERT_EQ(f.TotalProductList().size(), 1u);
    ProductInfo* p = f.TotalProductList()[0].get();
    EXPECT_EQ(p->SID, "Product_0");
    EXPECT_EQ(p->State, ItemState::InUse);
    EXPECT_EQ(floor.ProductInfoList().size(), 1u);
    // The product is moved by hand, one direct Update per frame, until it arrives. It then leaves
    // the floor's list but stays in the factory's pool for reuse.
    for (int i = 0; i < 181; ++i) {
        eng->Frame();
        p->Update(1.0f);
    }
    EXPECT_EQ(p->State, ItemState::None);
    EXPECT_TRUE(floor.ProductInfoList().empty());
    EXPECT_EQ(bus.Count(SendType::ProductMoveComplete), 1);
    EXPECT_EQ(bus.Count(SendType::ProductInfoChange), 2);
    EXPECT_EQ(f.Coin(), 0);            // products are looks: only strikes earn
    EXPECT_EQ(f.GetProductInfo(), p);  // idle: reused
    // SetData puts the only pooled product back in use, so GetProductInfo finds nothing idle and
    // has to make a new one, which advances the serial. From max - 1 it goes to 0 and not to max.
    f.SetSID(std::numeric_limits<int>::max() - 1);
    p->SetData(&floor);
    f.GetProductInfo();
    EXPECT_EQ(f.SID(), 0);
}

}  // namespace
