/*
 * Sets up four worlds and seven upgrades and checks prices, profits, lists, payments and texts for
 * them. Init builds the items from the table, and the tests then set levels with SetLv or buy them
 * with Upgrade. Which items count, and for how much, depends on the current world, which the
 * manager asks for through a hook that reads the fixture's world member. Common upgrades are paid
 * for in cash at a price that grows by powers of ten, Epic ones in diamonds at a price that grows
 * in even steps.
 */
#include <gtest/gtest.h>

#include "economy/CurrencyMgr.h"
#include "economy/EconomyHooks.h"
#include "framework/LocalSave.h"
#include "progression/UpgradeMgr.h"
#include "refdata/RefUpgrade.h"
#include "refdata/RefWorld.h"
#include "support/BusRecorder.h"
#include "support/GameFixture.h"

namespace {

class UpgradeMgrTest : public GameFixture {
protected:
    // The four worlds cover ten factories each, and the first factory of a world feeds into its
    // cash prices. Items 6 and 3 have world 0, for which no world row exists.
    void SetUp() override {
        GameFixture::SetUp();
        PutWorld(100, 1, 10);
        PutWorld(101, 11, 20);
        PutWorld(102, 21, 30);
        PutWorld(103, 31, 40);
        // Index, world, type, base cost, grind rate, profit, kind, max.
        Put(1, 100, UpgradeType::Common, 100, 1.0f, 0.15f, ProfitType::ProductPrice, 10);
        Put(2, 101, UpgradeType::Common, 100, 1.0f, 0.2f, ProfitType::ProductPrice, 10);
        Put(3, 0, UpgradeType::Epic, 10, 5.0f, 0.5f, ProfitType::BoostTime, 5);
        Put(4, 100, UpgradeType::Common, 50, 0.5f, 0.02f, ProfitType::ResearchCost, 10);
        Put(5, 103, UpgradeType::Common, 100, 1.0f, 0.1f, ProfitType::ConveyorSpeed, 10);
        Put(6, 0, UpgradeType::Common, 100, 1.0f, 0.1f, ProfitType::ProductPrice, 10);
        Put(7, 101, UpgradeType::Epic, 10, 1.0f, 1.0f, ProfitType::AutoCollectTime, 3);
        // Captures the fixture and reads world on each call, so a test changes worlds by plain
        // assignment without calling Init again.
        EconomyHooks::Instance().curWorldID = [this] { return world; };
        bus.Listen<SendType::ResearchRefresh>();
        bus.Listen<SendType::MissionValueAdd>();
        CurrencyMgr::Instance().Init();
    }
    static void PutWorld(int index, int start, int end) {
        RefWorld w;
        w.Index = index;
        w.StartFactory = start;
        w.EndFactory = end;
        RefWorld::cacheMap.Put(index, w);
    }
    static void Put(int index, int worldID, UpgradeType type, int baseCost, float grind, float profit,
                    ProfitType kind, int max) {
        RefUpgrade row;
        row.Index = index;
        row.WorldID = worldID;
        row.UpgradeType = type;
        row.BaseCost = baseCost;
        row.GrindRate = grind;
        row.Profit = profit;
        row.ProfitType = kind;
        row.Max = max;
        RefUpgrade::cacheMap.Put(index, row);
    }
    // Searches the lists of both types by the row's Index. An unknown Index throws, which ends the
    // test instead of returning a bad reference.
    UpgradeInfo& Item(int index) {
        for (auto& [type, list] : mgr().upgradeDic)
            for (auto& info : list)
                if (info->refUpgrade.Index == index) return *info;
        throw std::out_of_range("no item");
    }
    static std::vector<int> Indices(const std::vector<UpgradeInfo*>& list) {
        std::vector<int> out;
        for (auto* info : list) out.push_back(info->refUpgrade.Index);
        return out;
    }
    UpgradeMgr& mgr() { return UpgradeMgr::Instance(); }
    int world = 100;
    BusRecorder bus;
};

TEST_F(UpgradeMgrTest, PricesScaleByLevelWorldAndResearchCost) {
    mgr().Init();
    struct Case {
        int index, lv;
        double want;
    };
    // With t = 0.86 × grind rate × (level + 1), a cash price is base × 10^(whole part of t) × (1 +
    // fraction of t). For item 1 at level 2, t is 2.58, so the price is 100 × 100 × 1.58 = 15800.
    const Case cases[] = {
        {1, 0, 186},        // t = 0.86: 100 × 1.86
        {1, 1, 1720},       // t = 1.72: 10 × 100 × 1.72
        {1, 2, 15800},      // t = 2.58: 100 × 100 × 1.58
        {2, 0, 186e100},    // world 101 starts at factory 11: × 10^(10 × 10)
        {4, 0, 50 * 1.43},  // t = 0.43
        {3, 0, 10},         // diamonds: 10 + 5 × level
        {3, 2, 20},
    };
    for (const auto& c : cases) {
        Item(c.index).SetLv(c.lv);
        // The margin is relative to the price, because the expected values run from 10 up to
        // 1.86e102.
        EXPECT_NEAR(Item(c.index).GetCost(), c.want, c.want * 1e-6) << c.index << " lv " << c.lv;
    }
    // The cases above left item 1 at level 2, so it goes back to the level whose price is known to
    // be 186.
    Item(1).SetLv(0);
    // Five levels of 0.02 make 0.1, and 186 × 0.9 = 167.4.
    Item(4).SetLv(5);  // -10% research cost
    EXPECT_NEAR(Item(1).GetCost(), 186 * 0.9, 1e-4);
}

TEST_F(UpgradeMgrTest, ProfitsCountOnlyInTheirWorld) {
    mgr().Init();
    Item(1).SetLv(2);  // world 100: 0.3
    Item(2).SetLv(3);  // world 101: 0.6
    Item(6).SetLv(1);  // every world: 0.1
    // Profits of the same kind add up: 2 × 0.15 + 1 × 0.1 = 0.4 in world 100. Item 2 doesn't count
    // until the world is 101, where 3 × 0.2 + 0.1 = 0.7 and item 1 drops out.
    EXPECT_NEAR(mgr().GetProfit(ProfitType::ProductPrice), 0.4f, 1e-6);
    // No item has this kind, and the sum is then 0.
    EXPECT_EQ(mgr().GetProfit(ProfitType::Revenue), 0.0f);
    EXPECT_FALSE(Item(2).IsUnLock());
    EXPECT_TRUE(Item(6).IsUnLock());
    world = 101;
    EXPECT_NEAR(mgr().GetProfit(ProfitType::ProductPrice), 0.7f, 1e-6);
    EXPECT_TRUE(Item(2).IsUnLock());
}

TEST_F(UpgradeMgrTest, ListsShowTheCurrentWorldAndAPreviewUpTo102) {
    mgr().Init();
    // From world 100 the list also shows item 2 of world 101, but not item 5 of world 103. Item 6
    // has world 0 and isn't listed in any of the three worlds tried.
    EXPECT_EQ(Indices(mgr().GetTypeList(UpgradeType::Common)), (std::vector<int>{1, 2, 4}));
    // Epic items are listed without regard to the world: item 7 belongs to 101.
    EXPECT_EQ(Indices(mgr().GetTypeList(UpgradeType::Epic)), (std::vector<int>{3, 7}));
    world = 101;
    EXPECT_EQ(Indices(mgr().GetTypeList(UpgradeType::Common)), (std::vector<int>{2}));
    world = 103;
    EXPECT_EQ(Indices(mgr().GetTypeList(UpgradeType::Common)), (std::vector<int>{5}));
}

TEST_F(UpgradeMgrTest, AffordabilityAndFreeOffers) {
    mgr().Init();
    EXPECT_FALSE(Item(1).CanUpgrade());
    // A free level is on offer only while the item belongs to the current world, isn't at its
    // maximum and can't be paid for.
    EXPECT_EQ(Item(1).CanFreeUpgradeCount(), 1);
    EXPECT_EQ(Item(2).CanFreeUpgradeCount(), 0);  // another world's item
    CurrencyMgr::Instance().SetGold(200);
    CurrencyMgr::Instance().SetDiamond(10);
    EXPECT_TRUE(Item(1).CanUpgrade());
    EXPECT_EQ(Item(1).CanFreeUpgradeCount(), 0);
    // 1 (186), 4 (71.5), 3 (10 diamonds); 6 has world 0 and no price row; 7 is world 101.
    EXPECT_EQ(mgr().GetCanUpgradeCount(), 3);
    // 5 is the Max of this row, so neither a paid nor a free level is left, although the diamonds
    // are still there.
    Item(3).SetLv(5);
    EXPECT_TRUE(Item(3).IsMax());
    EXPECT_FALSE(Item(3).CanUpgrade());
    EXPECT_EQ(Item(3).CanFreeUpgradeCount(), 0);
    EXPECT_FLOAT_EQ(Item(3).GetLvProgress(), 1.0f);
    // A cash item without a world row has no price: never affordable, reported once.
    EXPECT_TRUE(std::isinf(Item(6).GetCost()));
    // Asked again on purpose: the count of 1 below shows that the error isn't logged a second
    // time.
    Item(6).GetCost();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Upgrade 6 has no world row: 0"), 1);
}

TEST_F(UpgradeMgrTest, PaidLevelsSpendThroughEarningsAndAnnounce) {
    mgr().Init();
    CurrencyMgr::Instance().SetGold(1000);
    // Setting the balance may send messages of its own, so recording starts afresh just before the
    // purchase.
    bus.Clear();
    Item(1).Upgrade(false);
    EXPECT_EQ(Item(1).Lv(), 1);
    EXPECT_EQ(LocalSave::GetInt("1_UpgradeLv", 0), 1);
    // 1000 - 186 = 814.
    EXPECT_EQ(CurrencyMgr::Instance().Gold(), 814);
    ASSERT_EQ(bus.Types(), (std::vector<SendType>{SendType::MissionValueAdd, SendType::ResearchRefresh}));
    // Spending is reported as an Earn amount with a minus sign, and that message goes out before
    // the refresh of the research.
    EXPECT_EQ(Arg<MissionType>(bus.messages[0].payload, 0), MissionType::Earn);
    EXPECT_NEAR(Arg<double>(bus.messages[0].payload, 1), -186, 1e-4);
    CurrencyMgr::Instance().SetDiamond(30);
    Item(3).Upgrade(false);
    // The free level costs nothing: only the first level's 10 diamonds are taken, 30 - 10 = 20,
    // yet the item is at level 2.
    Item(3).Upgrade(true);
    EXPECT_EQ(CurrencyMgr::Instance().Diamond(), 20);
    EXPECT_EQ(Item(3).Lv(), 2);
}

TEST_F(UpgradeMgrTest, ProfitTexts) {
    mgr().Init();
    struct Case {
        int index, lv;
        const char* want;
    };
    // The text shows level × profit in a form that depends on the kind. Times are in minutes, 3 ×
    // 0.5 = 1.5, a research cost is shown as a reduction, 5 × 0.02 = 10%, and prices as a gain.
    const Case cases[] = {{3, 3, "+1.5 min"}, {4, 5, "-10%"},   {1, 1, "+15%"},
                          {1, 3, "+45%"},     {7, 2, "+2 min"}, {1, 0, "+0%"}};
    for (const auto& c : cases) {
        Item(c.index).SetLv(c.lv);
        EXPECT_EQ(Item(c.index).GetProfitStr(0), c.want) << c.index;
    }
    // The argument previews that many levels ahead. The last case left item 1 at level 0, so this
    // is 2 × 15%.
    EXPECT_EQ(Item(1).GetProfitStr(2), "+30%");
}

}  // namespace
