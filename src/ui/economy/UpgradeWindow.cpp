/*
 * Hosts the two research tabs and redraws them when money or research changes. InitCtrl builds
 * both panels, and the other methods use them without a null check, so it must run first. Each
 * opening fills both lists, and closing takes their title listeners off again; a tab change in
 * between only toggles visibility.
 */
#include "ui/economy/UpgradeWindow.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "ui/WindowMgr.h"

void UpgradeWindow::InitCtrl() {
    btnClose = Bind<engine::Button>("Root/BG/btnClose");
    common = std::make_unique<UpgradePanelProxy>(BinderAt("Root/BG/Common"), UpgradeType::Common,
                                                 Bind<engine::Button>("Root/BG/btnCommon"));
    epic = std::make_unique<UpgradePanelProxy>(BinderAt("Root/BG/Epic"), UpgradeType::Epic,
                                               Bind<engine::Button>("Root/BG/btnEpic"));
}

void UpgradeWindow::OnPreOpen() {
    common->Show(upgradeType);
    epic->Show(upgradeType);
    common->SetData();
    epic->SetData();
}

void UpgradeWindow::OnClose() {
    BaseWindow::OnClose();
    common->ClearData();
    epic->ClearData();
}

void UpgradeWindow::ChangeUpgradeType(::UpgradeType type) {
    if (type == upgradeType) return;
    upgradeType = type;
    common->Show(type);
    epic->Show(type);
}

void UpgradeWindow::InitMsg() {
    if (buttons_.empty()) buttons_.Add(btnClose, [] { WindowMgr::Instance().CloseWindow<UpgradeWindow>(); });
    subs_.push_back(
        Send::Subscribe(SendType::GoldChange, BroadcastCallBack::Of<&UpgradeWindow::OnGoldChange>(this)));
    subs_.push_back(Send::Subscribe(SendType::DiamondChange,
                                    BroadcastCallBack::Of<&UpgradeWindow::OnDiamondChange>(this)));
    subs_.push_back(Send::Subscribe(SendType::ResearchRefresh,
                                    BroadcastCallBack::Of<&UpgradeWindow::OnResearchRefresh>(this)));
}

void UpgradeWindow::ClearMsg() {
    buttons_.Clear();
    subs_.clear();
}

// Cash prices stand on the Common tab alone, so the Epic rows need no redraw; a diamond change is
// the reverse.
void UpgradeWindow::OnGoldChange(const Payload& /*objs*/) {
    common->RefreshList();
}

void UpgradeWindow::OnDiamondChange(const Payload& /*objs*/) {
    epic->RefreshList();
}

// The payload is not read, so which tab is affected stays unknown and both are redrawn.
void UpgradeWindow::OnResearchRefresh(const Payload& /*objs*/) {
    common->RefreshList();
    epic->RefreshList();
}
