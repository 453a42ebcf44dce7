/*
 * Puts shop rows into the table by hand, builds the shop from them and buys items, checking what
 * each purchase takes, pays out, announces and logs. Rows have to be in RefShop::cacheMap before
 * ShopMgr::Init, because Init turns them into the items that GetTypeList hands out. A purchase
 * then runs through UnLock, which changes the balances in CurrencyMgr, the boosts in BoostMgr and
 * the recorded messages on the bus. These managers are singletons, so tests that loop over cases
 * clear the table and set the balances again for each one. The last test uses the plain game
 * fixture to read the notice window's title.
 */
#include <gtest/gtest.h>

#include <string>

#include "economy/EconomyHooks.h"
#include "framework/LocalSave.h"
#include "framework/ToolMgr.h"
#include "platform/core/Enum.h"
#include "platform/ui/Text.h"
#include "progression/ShopMgr.h"
#include "refdata/RefShop.h"
#include "support/EconomyFixture.h"
#include "ui/MsgTipWindow.h"

namespace {

// The time the fixture's clock has to read while a boost is bought: the expected end of a boost is
// an absolute time, worked out as this plus the seconds bought.
constexpr std::int64_t kShopClock = 1'800'000'000;

// What value means depends on the type: seconds of income for a TimeWarp, the Index of a row in
// the boost table for a Boost. param is the price in the currency that pay names.
void PutItem(int id, UnLockType pay, ItemType type, int param, int value, std::string desc = "") {
    RefShop row;
    row.ItemId = id;
    row.UnLockType = pay;
    row.ItemType = type;
    row.Param = param;
    row.Value = value;
    row.Desc = std::move(desc);
    RefShop::cacheMap.Put(id, row);
}

class ShopMgrTest : public EconomyFixture {
protected:
    // The boost rows go in before BoostMgr is initialised, so that a shop row can name them by
    // Index: 1 doubles for 1800 s, 2 multiplies by five for 600 s. Only the two listed message
    // types are recorded, so the counts in the tests aren't disturbed by others.
    void SetUp() override {
        EconomyFixture::SetUp();
        AddBoost(1, BoostType::Boost_x2, 2, 1800);
        AddBoost(2, BoostType::Boost_x5, 5, 600);
        CurrencyMgr::Instance().Init();
        BoostMgr::Instance().Init();
        bus.Listen({SendType::UnLockItemSuccess, SendType::BoostBackpackChange});
    }
    // The hook outlives this call, so the lambda keeps its own copy of the number.
    static void Income(double perSecond) {
        EconomyHooks::Instance().totalPerSecondIncome = [perSecond] { return perSecond; };
    }
    // An index past the end throws from at() and fails the test there. Fetch the item again after
    // each Init, which builds the list anew.
    static ShopItemInfo& Item(ItemType type, std::size_t i) {
        return *ShopMgr::Instance().GetTypeList(type).at(i);
    }
    static double Diamonds() { return CurrencyMgr::Instance().Diamond(); }
};

TEST_F(ShopMgrTest, EachWayOfPayingChecksAndTakesItsPrice) {
    struct Case {
        UnLockType pay;
        int param;
        double gold, diamonds;
        bool bought;
        double diamondsAfter;
        const char* error;
    };
    // Columns are price kind, price, cash and diamonds held, whether the sale goes through,
    // diamonds left, and the error expected in the log. The pairs 100/99 and 20/19 sit on either
    // side of the price, so an exact balance is enough. Task and AD are refused even with 1e9 of
    // both currencies, which shows that the kind is the cause and not the balance.
    const Case cases[] = {
        {UnLockType::None, 0, 0, 0, true, 0, nullptr},
        {UnLockType::Gold, 100, 100, 0, true, 0, nullptr},  // the cash only has to be there
        {UnLockType::Gold, 100, 99, 0, false, 0, nullptr},
        {UnLockType::Diamond, 20, 0, 20, true, 0, nullptr},
        {UnLockType::Diamond, 20, 0, 19, false, 19, nullptr},  // refused, never below zero
        {UnLockType::Task, 7, 1e9, 1e9, false, 1e9, "taskinfo is null:7"},
        {UnLockType::AD, 0, 1e9, 1e9, false, 1e9, "not define type:AD"},
    };
    Income(0);  // a warp without income pays nothing and still goes through
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.pay) + " " + std::to_string(c.param));
        // Each case starts from a table with one row, so item 0 of the list is the one under test.
        RefShop::cacheMap.clear();
        PutItem(1, c.pay, ItemType::TimeWarp, c.param, 3600);
        ShopMgr::Instance().Init();
        SetGold(c.gold);
        CurrencyMgr::Instance().SetDiamond(c.diamonds);
        // Emptied after the balances are set and before the purchase, so that the message count
        // and the logged error can only come from this case.
        bus.Clear();
        log.Clear();
        ShopItemInfo& item = Item(ItemType::TimeWarp, 0);
        // CanUnLock is asked first, while the price is still unspent: after the 20-diamond
        // purchase the balance is 0 and the same question would give a different answer.
        EXPECT_EQ(item.CanUnLock(), c.bought);
        EXPECT_EQ(item.UnLock(), c.bought);
        // Cash is compared with the starting amount in every case: a cash price is not deducted,
        // and the warp adds 0 × 3600 = 0.
        EXPECT_EQ(Gold(), c.gold);
        EXPECT_EQ(Diamonds(), c.diamondsAfter);
        EXPECT_EQ(bus.Count(SendType::UnLockItemSuccess), c.bought ? 1 : 0);
        if (c.error) {
            EXPECT_TRUE(log.Has(engine::LogLevel::Error, c.error));
        }
    }
}

TEST_F(ShopMgrTest, TimeWarpsPayTheirSecondsOfIncomeEveryTime) {
    PutItem(2, UnLockType::Diamond, ItemType::TimeWarp, 20, 3600);
    PutItem(3, UnLockType::Diamond, ItemType::TimeWarp, 60, 14400);
    ShopMgr::Instance().Init();
    Income(2.5);
    // Exactly enough for the three purchases: 20 + 20 + 60 = 100, which is why the balance ends at
    // 0.
    CurrencyMgr::Instance().SetDiamond(100);
    ASSERT_TRUE(Item(ItemType::TimeWarp, 0).UnLock());
    // 2.5 a second × 3600 s = 9000. The second item pays 2.5 × 14400 = 36000.
    EXPECT_EQ(Gold(), 9000);
    ASSERT_TRUE(Item(ItemType::TimeWarp, 0).UnLock());  // consumable: again at once
    EXPECT_EQ(Gold(), 18000);
    ASSERT_TRUE(Item(ItemType::TimeWarp, 1).UnLock());
    EXPECT_EQ(Gold(), 18000 + 36000);
    EXPECT_EQ(Diamonds(), 0);
    EXPECT_EQ(bus.Count(SendType::UnLockItemSuccess), 3);
    EXPECT_FALSE(LocalSave::HasKey("UnLockItemId2"));  // nothing is stored
}

// Leaves the income hook as StartEconomy sets it up, so the warp has to agree with the total that
// the factories work out themselves.
TEST_F(ShopMgrTest, TimeWarpPaysTheIncomeOfTheRunningFactories) {
    AddDefaultTables();
    StartEconomy();
    SetGold(1e6);
    ASSERT_TRUE(Floor(1, 1).TryUnlock(false, false));
    // The total is a stored field, so it's recomputed after the floor opens and before it's read.
    Factories().RefreshTotalPerSecondIncome();
    double income = Factories().FactorysPerSecondIncome;
    // With an income of 0 the final comparison would hold even if the warp paid nothing.
    ASSERT_GT(income, 0);
    PutItem(1, UnLockType::None, ItemType::TimeWarp, 0, 600);
    ShopMgr::Instance().Init();
    double before = Gold();
    ASSERT_TRUE(Item(ItemType::TimeWarp, 0).UnLock());
    // The expected sum is rounded to a whole number, since the balance comes out whole while
    // income × 600 may have a fraction.
    EXPECT_EQ(Gold(), std::nearbyint(before + income * 600));
}

TEST_F(ShopMgrTest, ABoughtBoostGoesThroughTheBackpackAndRuns) {
    PutItem(6, UnLockType::Diamond, ItemType::Boost, 30, 2, "x5 for 10 min");
    // Value 9 matches neither of the two boosts from SetUp.
    PutItem(7, UnLockType::Diamond, ItemType::Boost, 30, 9, "no such boost");
    ShopMgr::Instance().Init();
    CurrencyMgr::Instance().SetDiamond(90);
    ShopItemInfo& x5 = Item(ItemType::Boost, 0);
    ASSERT_TRUE(x5.UnLock());
    ASSERT_TRUE(x5.UnLock());
    EXPECT_EQ(Diamonds(), 30);
    EXPECT_EQ(bus.Count(SendType::BoostBackpackChange), 4);  // in and out, twice
    EXPECT_EQ(BoostMgr::Instance().GetInfo(2)->BoostBackpack(), 0);
    // The second purchase extends the running boost instead of restarting it: 2 × 600 s = 1200 s
    // after the clock's time.
    EXPECT_EQ(BoostMgr::Instance().GetTimer(BoostType::Boost_x5)->TotalTime(), kShopClock + 1200);
    // Buying the same boost twice adds time, not strength, so the factor stays at 5.
    EXPECT_EQ(BoostMgr::Instance().GetTotalMul(), 5.0f);
    // A row that names a boost the table lacks keeps the diamonds.
    EXPECT_FALSE(Item(ItemType::Boost, 1).UnLock());
    // The 30 diamonds left would pay for this item exactly, so the refusal comes from the missing
    // boost and not from the price.
    EXPECT_EQ(Diamonds(), 30);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "shop item 7 has no boost:9"));
}

TEST_F(ShopMgrTest, ItemsGroupByKindAndReadTheirStateFromTheSave) {
    PutItem(1, UnLockType::None, ItemType::Boost, 0, 1);
    PutItem(2, UnLockType::None, ItemType::Boost, 0, 1);
    PutItem(3, UnLockType::None, ItemType::Boost, 0, 1);
    PutItem(4, UnLockType::None, ItemType::Boost, 0, 1);
    // The save holds one id for the item in use and one flag per unlocked item, with the id at the
    // end of the key. Item 2 has both entries and reads as InUse, item 3 has only the flag and
    // reads as CanUse, and items 1 and 4 have neither and read as Lock.
    LocalSave::SetInt("UseItemID", 2);
    LocalSave::SetBool("UnLockItemId2", true);
    LocalSave::SetBool("UnLockItemId3", true);
    ShopMgr::Instance().Init();
    ShopMgr::Instance().Init();  // built again, not doubled
    auto boosts = ShopMgr::Instance().GetTypeList(ItemType::Boost);
    ASSERT_EQ(boosts.size(), 4u);
    const ShopItemState expected[] = {ShopItemState::Lock, ShopItemState::InUse, ShopItemState::CanUse,
                                      ShopItemState::Lock};
    for (std::size_t i = 0; i < boosts.size(); ++i) {
        EXPECT_EQ(boosts[i]->refShop.ItemId, static_cast<int>(i) + 1);
        EXPECT_EQ(boosts[i]->itemState, expected[i]);
    }
    EXPECT_TRUE(ShopMgr::Instance().GetTypeList(ItemType::TimeWarp).empty());
    // An item that already reads as CanUse can still be bought, and the message carries its state
    // as the first value.
    ASSERT_TRUE(boosts[2]->UnLock());
    EXPECT_EQ(Arg<ShopItemState>(bus.Last(SendType::UnLockItemSuccess)->payload, 0), ShopItemState::CanUse);
}

// The shipped notice window shows what was bought.
class ShopTipTest : public GameFixture {};

TEST_F(ShopTipTest, PurchasesShowTheirNotice) {
    // This fixture is used without the helpers of the economy one, so the boost row is filled in
    // by hand, before BoostMgr::Init.
    RefBoost boost;
    boost.Index = 1;
    boost.BoostType = BoostType::Boost_x2;
    boost.Multiple = 2;
    boost.Time = 60;
    RefBoost::cacheMap.Put(1, boost);
    PutItem(1, UnLockType::None, ItemType::TimeWarp, 0, 3600);
    PutItem(2, UnLockType::None, ItemType::Boost, 0, 1, "x2 for 1 min");
    EconomyHooks::Instance().totalPerSecondIncome = [] { return 1000.0; };
    CurrencyMgr::Instance().Init();
    BoostMgr::Instance().Init();
    ShopMgr::Instance().Init();
    MsgTipWindow* tip = MsgTipWindow::Instance();
    ASSERT_NE(tip, nullptr);
    ASSERT_TRUE(ShopMgr::Instance().GetTypeList(ItemType::TimeWarp)[0]->UnLock());
    // 1000 a second × 3600 s = 3.6e6, formatted by the same ACNum call that the title has to
    // match.
    EXPECT_EQ(tip->txtTitle->text, "Get " + ToolMgr::ACNum(3.6e6, false, 3) + " Cash!");
    ASSERT_TRUE(ShopMgr::Instance().GetTypeList(ItemType::Boost)[0]->UnLock());
    // A boost's title is built from the Desc text of its shop row.
    EXPECT_EQ(tip->txtTitle->text, "Get x2 for 1 min Boost!");
}

}  // namespace
