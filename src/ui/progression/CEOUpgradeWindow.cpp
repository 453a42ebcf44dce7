/*
 * Fills a detail panel from one CEOInfo and buys its next level. SetData hands over the manager
 * and draws it; a click on the hire button upgrades it, and both that click and the CEOUpgrade
 * broadcast lead back to Refresh, which derives the texts, the button state and its colour from
 * the CEOInfo. The window keeps a plain pointer and does not own the manager, so the CEOInfo has
 * to outlive its use here.
 */
#include "ui/progression/CEOUpgradeWindow.h"

#include "framework/Util.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/CEOInfo.h"
#include "refdata/RefLanguage.h"
#include "ui/MsgTipWindow.h"
#include "ui/UiClick.h"
#include "ui/WindowParts.h"
#include "ui/progression/CEOView.h"

void CEOUpgradeWindow::InitCtrl() {
    btnClose = Bind<engine::Button>("Root/BG/btnClose");
    txtTitle = BindText("Root/BG/title");
    imgIcon = Bind<engine::Image>("Root/BG/icon");
    txtDesc = Bind<engine::Text>("Root/BG/Text (1)");
    txtLv = Bind<engine::Text>("Root/BG/txtLv");
    txtSkillDesc = Bind<engine::Text>("Root/BG/Text (2)");
    btnHire = Bind<engine::Button>("Root/BG/btnHire");
    txtCost = Bind<engine::Text>("Root/BG/btnHire/txtCount");
    // Refresh overwrites this image's colour, so the original has to be read before the first
    // draw; it is what a manager below the top level gets back.
    if (auto* look = Bind<engine::Image>("Root/BG/btnHire")) hireColor_ = look->color;
}

void CEOUpgradeWindow::InitMsg() {
    ceoUpgradeSub_ =
        Send::Subscribe(SendType::CEOUpgrade, BroadcastCallBack::Of<&CEOUpgradeWindow::OnCEOUpgrade>(this));
    // An id of 0 means no listener is attached. The test keeps a repeated InitMsg from adding a
    // second handler, which would make one click level up twice.
    if (btnClose && closeListener_ == 0)
        closeListener_ = AddClickListener(btnClose, [this] { CloseWindow(); });
    if (btnHire && upgradeListener_ == 0)
        upgradeListener_ = AddClickListener(btnHire, [this] { OnUpgradeClick(); });
}

void CEOUpgradeWindow::ClearMsg() {
    ceoUpgradeSub_.reset();
    if (btnClose && closeListener_ != 0) btnClose->RemoveListener(closeListener_);
    if (btnHire && upgradeListener_ != 0) btnHire->RemoveListener(upgradeListener_);
    closeListener_ = upgradeListener_ = 0;
}

void CEOUpgradeWindow::OnCEOUpgrade(const Payload&) {
    Refresh();
}

void CEOUpgradeWindow::SetData(CEOInfo* info) {
    ceoInfo = info;
    Refresh();
}

void CEOUpgradeWindow::Refresh() {
    // The broadcast can arrive while no manager is set; the widgets are then left as they are.
    if (!ceoInfo) return;
    bool max = ceoInfo->Lv() >= CEOInfo::MAX_LV;
    if (txtTitle) txtTitle->SetText(CEOView::NameText(*ceoInfo));
    Util::SetTextFormat(txtLv, "Lv {0}", {std::to_string(ceoInfo->Lv())});
    if (txtSkillDesc) txtSkillDesc->SetText(CEOView::SkillText(*ceoInfo));
    Util::SetSprite(imgIcon, ceoInfo->GetCEOIcon(), "UI");
    if (txtDesc) txtDesc->SetText(RefLanguage::GetValue(ceoInfo->refCEO.Desc));
    if (txtCost) txtCost->SetText(max ? RefLanguage::GetValue("Max") : CEOView::CostText(*ceoInfo));
    // At the top level the button stays in sight, disabled, so its "Max" can be read.
    if (btnHire) btnHire->interactable = !max;
    if (btnHire) Util::SetExpandActive(btnHire->gameObject().Find("label"), !max);
    if (auto* look = btnHire ? btnHire->gameObject().GetComponent<engine::Image>() : nullptr)
        look->color = max ? kMaxColor : hireColor_;
}

void CEOUpgradeWindow::OnUpgradeClick() {
    // For whole levels this is the same limit as max in Refresh: with a MAX_LV of 5, level 4 goes
    // on and level 5 returns.
    if (!ceoInfo || ceoInfo->Lv() > CEOInfo::MAX_LV - 1) return;
    if (ceoInfo->CanUpgrade()) {
        ceoInfo->Upgrade(false);
        Refresh();
    } else if (auto* tip = MsgTipWindow::Instance()) {
        tip->ShowTip("Not much diamonds");
    }
}
