/*
 * Shows one research item on a recycled list row and starts its paid or ad-funded upgrade. SetData
 * finds the row's parts on first use, rewrites name, icon and description when the item or
 * language differs, then calls Refresh for what changes with the level and the balance. The click
 * handlers act on the item the row holds at the tap and do not redraw the row themselves.
 */
#include "ui/economy/UpgradeView.h"

#include <cmath>
#include <string>

#include "ads/AdOffer.h"
#include "framework/ToolMgr.h"
#include "framework/Util.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/UpgradeInfo.h"
#include "refdata/RefLanguage.h"
#include "ui/ChildBinder.h"
#include "ui/UiClick.h"

namespace {

void Show(engine::Component* c, bool show) {
    if (c) Util::SetExpandActive(&c->gameObject(), show);
}

}  // namespace

void UpgradeView::SetUp(const ChildBinder& at) {
    engine::GameObject* row = at.root();
    // ItemGO doubles as the mark that set-up is done. Running it twice would add second click
    // listeners, and one tap could then buy two levels.
    if (ItemGO || !row) return;
    ItemGO = row;
    Trans = &row->transform();
    imgOver = at.Bind<engine::Image>("BG/over");
    imgIcon = at.Bind<engine::Image>("BG/icon");
    txtLv = at.Bind<engine::Text>("BG/txtLv");
    txtName = at.Bind<engine::Text>("BG/txtName");
    txtDesc = at.Bind<engine::Text>("BG/txtDesc");
    imgFill = at.Bind<engine::Image>("BG/fillBg/fill");
    txtFill = at.Bind<engine::Text>("BG/fillBg/Text");
    btnUpgrade = at.Bind<engine::Button>("BG/Btns/btnUpgrade");
    trBtnUnactive = at.BindChild("BG/Btns/btnUpgrade/unactive");
    txtCost = at.Bind<engine::Text>("BG/Btns/btnUpgrade/txtCount");
    imgLock = at.Bind<engine::Image>("unactive");
    btnFree = at.Bind<engine::Button>("BG/Btns/btnAds");
    txtFreeCount = at.Bind<engine::Text>("BG/Btns/btnAds/Text");
    Show(btnFree, false);
    AddClickListener(btnUpgrade, [this] { OnUpgradeClick(); });
    AddClickListener(btnFree, [this] { OnFreeClick(); });
}

void UpgradeView::SetData(const ChildBinder& at, UpgradeInfo* info) {
    SetUp(at);
    upgradeInfo = info;
    // A row filled in another language is filled again.
    if (info && (info->refUpgrade.Index != curUpgradeID || RefLanguage::CurLang() != shownLanguage)) {
        const RefUpgrade& ref = info->refUpgrade;
        curUpgradeID = ref.Index;
        shownLanguage = RefLanguage::CurLang();
        if (txtName) txtName->SetText(RefLanguage::GetValue(ref.Name));
        Util::SetSprite(imgIcon, ref.Icon, "UI");
        Util::SetTextFormat(txtDesc, ref.Desc, {info->GetProfitStr(1)});
    }
    Refresh();
    // Undoes ClearData, which may have hidden this cell while it had no item.
    Util::SetExpandActive(ItemGO, true);
}

void UpgradeView::Refresh() {
    if (!upgradeInfo) return;
    UpgradeInfo& info = *upgradeInfo;
    int lv = info.Lv();
    canUpgrade = info.CanUpgrade();
    bool unlocked = info.IsUnLock();
    Util::SetTextFormat(txtLv, "LV {0}", {std::to_string(lv)});
    // A row without a level cap counts as full rather than dividing by zero.
    float progress = info.GetLvProgress();
    // Anything from 1 up counts as the maximum: the mark appears, the upgrade button goes, and a
    // progress of 1.2 still draws a bar of exactly 1.
    isMax = progress >= 1.0f;
    Show(imgOver, isMax);
    Show(btnUpgrade, !isMax);
    if (imgFill) imgFill->fillAmount = std::min(progress, 1.0f);
    if (txtFill) txtFill->SetText(lv != 0 ? info.GetProfitStr(0) : std::string());
    double cost = info.GetCost();
    // A cost that is infinite or NaN has no readable number, so a dash is shown.
    if (txtCost) txtCost->SetText(std::isfinite(cost) ? ToolMgr::ACNum(cost, false, 3) : std::string("-"));
    Util::SetExpandActive(trBtnUnactive, !canUpgrade);
    Show(imgLock, !unlocked);
    // Free levels are offered for Common research only; for other types the count is 0, which
    // hides the button.
    int freeCount = info.refUpgrade.UpgradeType == UpgradeType::Common ? info.CanFreeUpgradeCount() : 0;
    Show(btnFree, freeCount > 0);
    if (freeCount > 0) Util::SetTextFormat(txtFreeCount, "level+{0}", {std::to_string(freeCount)});
}

void UpgradeView::ClearData() {
    Util::SetExpandActive(ItemGO, false);
}

void UpgradeView::OnUpgradeClick() {
    // The balance is asked again: the price is never paid from a balance that cannot cover it.
    if (!canUpgrade || !upgradeInfo || !upgradeInfo->CanUpgrade()) return;
    upgradeInfo->Upgrade(false);
}

void UpgradeView::OnFreeClick() {
    UpgradeInfo* info = upgradeInfo;
    if (!info) return;
    // The row may show another item by the time the ad pays: the level goes to the one tapped.
    OrvoGames::ShowRewardOffer(kPlacement, [info] {
        // Checked when the ad pays, not at the tap: the item may have reached its maximum in the
        // meantime.
        if (!info->IsMax()) info->Upgrade(true);
    });
}
