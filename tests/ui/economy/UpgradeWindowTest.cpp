/*
 * Checks the upgrade window: what its rows show, its Common and Epic tabs, and the two ways to
 * gain a level, by paying or by watching an ad. The tests prepare the items' levels and the
 * player's money, open the window, then find the row bound to an item with RowOf and read or tap
 * it. The window instance remembers the chosen tab between openings. Rows come from a recycled
 * list, so a row is looked up again after changes that may have rebound it.
 */
#include "ui/economy/UpgradeWindow.h"

#include <cmath>

#include "framework/ToolMgr.h"
#include "platform/ui/RecycleList.h"
#include "platform/ui/ScrollRect.h"
#include "progression/UpgradeMgr.h"
#include "support/EconomyWindowFixture.h"
#include "ui/economy/UpgradeView.h"

namespace {

class UpgradeWindowTest : public EconomyWindowTest {
protected:
    void SetUp() override {
        EconomyWindowTest::SetUp();
        // The saved floor level gives the game an income, which TappingARowBuysOneLevel needs as a
        // divisor.
        StartGame([] { LocalSave::SetInt("FLOOR_LEVEL_1_1", 5); });
    }
    static UpgradeWindow& Window() { return *UpgradeWindow::Instance(); }
    void Open() {
        WindowMgr::Instance().OpenWindow<UpgradeWindow>();
        Settle();
    }
    // The row view showing `info` in the tab's list, if it is in sight.
    static UpgradeView* RowOf(const UpgradeInfo* info) {
        // Both tabs are searched, so the caller need not know the item's type. Views are recycled,
        // and an inactive one may still point to an item it no longer shows, hence the activeSelf
        // test. The result is null when the item is out of sight.
        for (UpgradePanelProxy* panel : {Window().common.get(), Window().epic.get()})
            for (UpgradeView* v : panel->viewList)
                if (v->upgradeInfo == info && v->ItemGO->activeSelf()) return v;
        return nullptr;
    }
    // In list order: the first items are in view as soon as the window opens, while the last has
    // to be scrolled to.
    static std::vector<UpgradeInfo*> Common() {
        return UpgradeMgr::Instance().GetTypeList(UpgradeType::Common);
    }
    // Reads the object's own flag, whatever its parents' state; null counts as not shown.
    static bool Shown(engine::Component* c) { return c && c->gameObject().activeSelf(); }
    static bool Shown(engine::GameObject* go) { return go && go->activeSelf(); }
};

// What a row shows: level, bonus, bar, price, and which of its covers and buttons are up.
TEST_F(UpgradeWindowTest, RowsShowTheirItemsState) {
    auto items = Common();
    ASSERT_GE(items.size(), 3u);
    UpgradeInfo* fresh = items[0];
    UpgradeInfo* full = items[1];
    // Levels and gold are set before Open, so the rows are drawn from them the first time.
    full->SetLv(full->refUpgrade.Max);
    UpgradeInfo* someLevels = items[2];
    someLevels->SetLv(3);
    // With no gold even the cheapest level is out of reach, which brings up the grey cover and the
    // free offer.
    CurrencyMgr::Instance().SetGold(0);
    Open();

    UpgradeView* row = RowOf(fresh);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->txtLv->text, "LV 0");
    EXPECT_EQ(row->txtFill->text, "");
    EXPECT_EQ(row->imgFill->fillAmount, 0.0f);
    EXPECT_EQ(row->txtName->text, fresh->refUpgrade.Name);
    EXPECT_EQ(row->txtCost->text, ToolMgr::ACNum(fresh->GetCost(), false, 3));
    // Of this world, below its maximum, not affordable: grey cover, a free level offered.
    EXPECT_TRUE(Shown(row->trBtnUnactive));
    EXPECT_TRUE(Shown(row->btnFree));
    EXPECT_EQ(row->txtFreeCount->text, "level+1");
    EXPECT_FALSE(Shown(row->imgLock));
    EXPECT_FALSE(Shown(row->imgOver));

    row = RowOf(full);
    ASSERT_NE(row, nullptr);
    // At the maximum there is nothing left to buy, so the finished cover replaces both the paid
    // and the free button.
    EXPECT_TRUE(Shown(row->imgOver));
    EXPECT_FALSE(Shown(row->btnUpgrade));
    EXPECT_FALSE(Shown(row->btnFree));
    EXPECT_EQ(row->imgFill->fillAmount, 1.0f);

    row = RowOf(someLevels);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->txtLv->text, "LV 3");
    EXPECT_EQ(row->txtFill->text, someLevels->GetProfitStr(0));
    // The bar is the share of the maximum reached; the cast keeps the division from being cut to a
    // whole number.
    EXPECT_FLOAT_EQ(row->imgFill->fillAmount, 3.0f / static_cast<float>(someLevels->refUpgrade.Max));

    // Enough cash lifts the cover and the free offer at once.
    CurrencyMgr::Instance().SetGold(std::ceil(fresh->GetCost()));
    row = RowOf(fresh);
    EXPECT_FALSE(Shown(row->trBtnUnactive));
    EXPECT_FALSE(Shown(row->btnFree));
}

TEST_F(UpgradeWindowTest, ResearchOfAnotherWorldIsLockedAndEpicRowsHaveNoFreeLevel) {
    Open();
    // Scroll the Common list to its end, where the later worlds' rows are.
    auto* list =
        Util::GetChildControl<engine::RecycleList>(Find("Win_UpgradeWindow/Root/BG/Common"), "panel");
    ASSERT_NE(list, nullptr);
    // The list needs its final size before a scroll position can be turned into the rows to show.
    eng->ui().Layout();
    auto* scroll = list->gameObject().GetComponent<engine::ScrollRect>();
    // A vertical position of 0 is the bottom of the list and 1 the top.
    scroll->SetNormalizedPosition({0, 0});
    Settle(0.1);
    UpgradeView* last = RowOf(Common().back());
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(Shown(last->imgLock));

    Window().ChangeUpgradeType(UpgradeType::Epic);
    CurrencyMgr::Instance().SetDiamond(0);
    for (UpgradeView* v : Window().epic->viewList) {
        // A spare view that shows no row has no meaningful state to check.
        if (!v->ItemGO->activeSelf()) continue;
        EXPECT_TRUE(Shown(v->trBtnUnactive));
        EXPECT_FALSE(Shown(v->btnFree));
    }
}

// The choice lives in upgradeType, which survives closing, so the second opening starts on Epic
// without a tap.
TEST_F(UpgradeWindowTest, TheTabChosenLastIsShownAtTheNextOpening) {
    Open();
    EXPECT_TRUE(Active("Win_UpgradeWindow/Root/BG/Common"));
    EXPECT_FALSE(Active("Win_UpgradeWindow/Root/BG/Epic"));
    Click("Win_UpgradeWindow/Root/BG/btnEpic");
    EXPECT_EQ(Window().upgradeType, UpgradeType::Epic);
    EXPECT_FALSE(Active("Win_UpgradeWindow/Root/BG/Common"));
    EXPECT_TRUE(Active("Win_UpgradeWindow/Root/BG/Epic"));
    Click("Win_UpgradeWindow/Root/BG/btnClose");
    Settle();
    EXPECT_FALSE(IsOpen("UpgradeWindow"));
    Open();
    EXPECT_TRUE(Active("Win_UpgradeWindow/Root/BG/Epic"));
    EXPECT_FALSE(Active("Win_UpgradeWindow/Root/BG/Common"));
    // The tab already shown: nothing changes, and one tap does not add a second handler.
    Click("Win_UpgradeWindow/Root/BG/btnEpic");
    EXPECT_TRUE(Active("Win_UpgradeWindow/Root/BG/Epic"));
    // The window has been opened twice by now; a handler added at each opening would make this 2.
    EXPECT_EQ(Find("Win_UpgradeWindow/Root/BG/btnEpic")->GetComponent<engine::Button>()->listenerCount(), 1u);
}

// The price on the row is what a tap pays; the income grows by the row's bonus of one level.
TEST_F(UpgradeWindowTest, TappingARowBuysOneLevel) {
    UpgradeInfo* price = nullptr;
    // There is no early exit, so the last unlocked ProductPrice item is taken. It has to be
    // unlocked, since research of another world is covered by a lock.
    for (UpgradeInfo* info : Common())
        if (info->refUpgrade.ProfitType == ProfitType::ProductPrice && info->IsUnLock()) price = info;
    ASSERT_NE(price, nullptr);
    double cost = price->GetCost();
    // The cost can have a fraction, so it is rounded up; the extra 1000 keeps the purchase clear
    // of the limit.
    CurrencyMgr::Instance().SetGold(std::ceil(cost) + 1000);
    double income = FactoryMgr::Instance().FactorysPerSecondIncome;
    ASSERT_GT(income, 0);
    Open();
    UpgradeView* row = RowOf(price);
    ASSERT_NE(row, nullptr);
    // The description's placeholder must have been filled in.
    EXPECT_EQ(row->txtDesc->text.find("{0}"), std::string::npos);
    double before = Cash();
    row->btnUpgrade->Click();
    EXPECT_EQ(price->Lv(), 1);
    // Cash is kept in whole units, so the expected balance is rounded after the cost is taken off.
    EXPECT_DOUBLE_EQ(Cash(), std::nearbyint(before - cost));
    // Compared as a ratio, so the starting income does not matter: a Profit of 0.5 would give 1.5.
    EXPECT_NEAR(FactoryMgr::Instance().FactorysPerSecondIncome / income, 1.0 + price->refUpgrade.Profit,
                1e-6);
    EXPECT_EQ(row->txtLv->text, "LV 1");
    EXPECT_EQ(row->txtFill->text, price->GetProfitStr(0));
}

TEST_F(UpgradeWindowTest, AnUnaffordableTapDoesNothingAndAnAdGivesAFreeLevel) {
    UpgradeInfo* item = Common().front();
    CurrencyMgr::Instance().SetGold(0);
    Open();
    UpgradeView* row = RowOf(item);
    ASSERT_NE(row, nullptr);
    row->btnUpgrade->Click();
    EXPECT_EQ(item->Lv(), 0);
    EXPECT_EQ(Cash(), 0);

    Ads().SetNextOutcome(OrvoGames::AdOutcome::Cancel);
    row->btnFree->Click();
    Settle();
    EXPECT_EQ(item->Lv(), 0);
    Ads().SetNextOutcome(OrvoGames::AdOutcome::Unavailable);
    row->btnFree->Click();
    Settle();
    EXPECT_TRUE(Noticed("Please wait, AD not ready"));
    EXPECT_EQ(item->Lv(), 0);
    // No outcome is set this time: a chosen outcome lasts for one ad, and without one the ad
    // completes and grants the level.
    row->btnFree->Click();
    Settle();
    EXPECT_EQ(item->Lv(), 1);
    // The level came from the ad, so the empty balance is neither charged nor driven below zero.
    EXPECT_EQ(Cash(), 0);
    EXPECT_EQ(AdRequests("rewarded").back(), "FreeUpgrade");
    EXPECT_EQ(RowOf(item)->txtLv->text, "LV 1");
}

}  // namespace
