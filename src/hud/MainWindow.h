#pragma once

#include <memory>

#include "framework/Send.h"
#include "hud/BottomPanelProxy.h"
#include "hud/BuyAmountProxy.h"
#include "hud/FlyRewardProxy.h"
#include "hud/GuideHandProxy.h"
#include "hud/TopPanelProxy.h"
#include "ui/BaseWindow.h"

// The HUD over the factory: the top panel, the bottom panel and the flying reward, each a proxy
// on its child of "Root". Open for the whole game; its buttons appear with the first income.
class MainWindow final : public BaseWindowWrapper<MainWindow> {
public:
    void InitCtrl() override;
    void OnPreOpen() override;
    void OnOpen() override;
    void OnClose() override;
    void InitMsg() override;
    void ClearMsg() override;
    void Update() override;
    void OnDestroy() override;
    // The buy amount's label ("Max") in the new language.
    void RefreshTexts() override;

    // Shows the panels' buttons once the factories earn; once shown they stay.
    void ShowBtn();
    void OnFloorUnlock(const Payload& objs);

    bool isShowBtn = false;
    std::unique_ptr<TopPanelProxy> topPanelProxy;
    std::unique_ptr<FlyRewardProxy> flyRewardProxy;
    std::unique_ptr<BottomPanelProxy> bottomPanelProxy;
    std::unique_ptr<BuyAmountProxy> buyAmountProxy;
    std::unique_ptr<GuideHandProxy> guideHandProxy;

private:
    Send::Subscription floorUnlockSub_;
};
