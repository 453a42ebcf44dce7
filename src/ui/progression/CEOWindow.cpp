/*
 * Keeps a pool of CEOView cards in step with the manager list of CEOMgr and offers the random
 * hire. RefreshList does all the drawing: it runs before the window opens and on each CEOUpgrade
 * broadcast, and it updates the cards, the hire area and the price together. OnHireClick only
 * checks and hires, so its result becomes visible with the next RefreshList.
 */
#include "ui/progression/CEOWindow.h"

#include "framework/ToolMgr.h"
#include "framework/Util.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progression/CEOMgr.h"
#include "refdata/RefLanguage.h"
#include "ui/MsgTipWindow.h"
#include "ui/UiClick.h"
#include "ui/WindowParts.h"

std::string CEOWindow::HireCostText() {
    // The price rises by 20 with each counted hire: a HireCount of 0 gives 0 and reads "Free", a
    // count of 3 gives 60.
    double price = 20.0 * CEOMgr::Instance().HireCount();
    return price < 1 ? RefLanguage::GetValue("Free") : ToolMgr::ACNum(price, false, 3);
}

void CEOWindow::InitCtrl() {
    btnClose = Bind<engine::Button>("Root/BG/btnClose");
    hire = BindChild("Root/BG/hire");
    txtHireCost = Bind<engine::Text>("Root/BG/hire/btnHire/txtCount");
    btnHire = Bind<engine::Button>("Root/BG/hire/btnHire");
    viewPrefab = BindChild(kPrefabPath);
    Util::SetExpandActive(viewPrefab, false);
}

void CEOWindow::OnPreOpen() {
    RefreshList();
}

void CEOWindow::InitMsg() {
    ceoUpgradeSub_ =
        Send::Subscribe(SendType::CEOUpgrade, BroadcastCallBack::Of<&CEOWindow::OnCEOUpgrade>(this));
    if (btnClose && closeListener_ == 0)
        closeListener_ = AddClickListener(btnClose, [this] { CloseWindow(); });
    if (btnHire && hireListener_ == 0) hireListener_ = AddClickListener(btnHire, [this] { OnHireClick(); });
}

void CEOWindow::ClearMsg() {
    ceoUpgradeSub_.reset();
    if (btnClose && closeListener_ != 0) btnClose->RemoveListener(closeListener_);
    if (btnHire && hireListener_ != 0) btnHire->RemoveListener(hireListener_);
    closeListener_ = hireListener_ = 0;
}

void CEOWindow::OnCEOUpgrade(const Payload&) {
    RefreshList();
}

void CEOWindow::RefreshList() {
    auto& mgr = CEOMgr::Instance();
    for (std::size_t i = 0; i < mgr.infoList.size(); ++i) {
        // Cards are made on demand and kept for later refreshes, and card i serves manager i. With
        // 3 cards and 5 managers, passes 3 and 4 copy the template.
        if (i >= viewList.size()) {
            engine::GameObject* go = WindowParts::CopyTemplateChild(
                "ui/Win_CEOWindow", kPrefabPath, viewPrefab ? viewPrefab->parent() : nullptr,
                "CEO_" + std::to_string(i));
            // A failed copy ends only this loop; the hire area and its price below are still
            // brought up to date.
            if (!go) break;
            viewList.push_back(std::make_unique<CEOView>(Binder().At(go, kPrefabPath)));
        }
        viewList[i]->SetData(mgr.infoList[i].get());
    }
    // Surplus cards also give up their pointer, so none keeps referring to a manager that is no
    // longer in the list.
    for (std::size_t i = mgr.infoList.size(); i < viewList.size(); ++i) viewList[i]->Clear();
    Util::SetExpandActive(hire, mgr.HasCEOLock());
    if (txtHireCost) txtHireCost->SetText(HireCostText());
}

void CEOWindow::OnHireClick() {
    auto& mgr = CEOMgr::Instance();
    // Tested before the price, so a full roster does not bring up the tip about diamonds.
    if (!mgr.HasCEOLock()) return;
    if (!mgr.CanHire(0)) {
        if (auto* tip = MsgTipWindow::Instance()) tip->ShowTip("Not much diamonds");
        return;
    }
    mgr.RandomHire(false);
}
