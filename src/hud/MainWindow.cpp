/*
 * Builds the HUD's proxies on their child objects and passes the window's open, close, update and
 * destroy calls on to them. InitCtrl must come first, as it creates the proxies; the other methods
 * skip one that is absent. ShowBtn runs before opening and on every FloorUnlock message, until
 * there is income and the buttons come up.
 */
#include "hud/MainWindow.h"

#include "economy/FactoryMgr.h"
#include "platform/scene/GameObject.h"

void MainWindow::InitCtrl() {
    topPanelProxy = std::make_unique<TopPanelProxy>(BinderAt("Root/Top"));
    bottomPanelProxy = std::make_unique<BottomPanelProxy>(BinderAt("Root/Bottom"));
    flyRewardProxy = std::make_unique<FlyRewardProxy>(BinderAt("Root/FlyReward"));
    buyAmountProxy = std::make_unique<BuyAmountProxy>(BindChild("Root/btnBuyAmount"));
    buyAmountProxy->Show(false);
    // The hand points at the collect button, so the bottom panel has to be built before it.
    guideHandProxy = std::make_unique<GuideHandProxy>(
        BindChild("Root/GuideHand"), bottomPanelProxy ? bottomPanelProxy->btnCollect : nullptr);
}

void MainWindow::OnPreOpen() {
    ShowBtn();
}

void MainWindow::OnOpen() {
    if (topPanelProxy) topPanelProxy->OnOpen();
    if (bottomPanelProxy) bottomPanelProxy->OnOpen();
    if (flyRewardProxy) flyRewardProxy->OnOpen();
}

// The proxies close while the window is still open; the base class finishes last.
void MainWindow::OnClose() {
    if (topPanelProxy) topPanelProxy->OnClose();
    if (bottomPanelProxy) bottomPanelProxy->OnClose();
    if (flyRewardProxy) flyRewardProxy->OnClose();
    BaseWindow::OnClose();
}

void MainWindow::InitMsg() {
    floorUnlockSub_ =
        Send::Subscribe(SendType::FloorUnlock, BroadcastCallBack::Of<&MainWindow::OnFloorUnlock>(this));
}

void MainWindow::ClearMsg() {
    floorUnlockSub_.reset();
}

void MainWindow::OnDestroy() {
    // Unsubscribing first keeps a floor unlock from calling ShowBtn while the proxies are being
    // destroyed.
    ClearMsg();
    // The proxies hold bus handlers and tweens on objects of this window: they go first.
    flyRewardProxy.reset();
    topPanelProxy.reset();
    bottomPanelProxy.reset();
    buyAmountProxy.reset();
    guideHandProxy.reset();
}

void MainWindow::Update() {
    if (!hasOpen) return;
    if (flyRewardProxy) flyRewardProxy->Update();
    if (topPanelProxy) topPanelProxy->Update();
    if (guideHandProxy) guideHandProxy->Update();
    if (bottomPanelProxy) bottomPanelProxy->Update();
}

void MainWindow::ShowBtn() {
    // Works as a latch: once true, neither the income check nor the panels are touched again, so
    // the buttons stay even if HasIncome later turns false.
    if (isShowBtn) return;
    isShowBtn = FactoryMgr::Instance().HasIncome();
    if (topPanelProxy) topPanelProxy->ShowBtn(isShowBtn);
    if (bottomPanelProxy) bottomPanelProxy->ShowBtn(isShowBtn);
    if (buyAmountProxy) buyAmountProxy->Show(isShowBtn);
}

void MainWindow::OnFloorUnlock(const Payload& /*objs*/) {
    ShowBtn();
}

void MainWindow::RefreshTexts() {
    if (buyAmountProxy) buyAmountProxy->Refresh();
}
