#pragma once

#include <optional>
#include <vector>

#include "framework/Send.h"
#include "ui/ChildBinder.h"

class UiCoinBurst;

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace engine

// The bottom of the main window ("Root/Bottom"): shop, missions, collect, research and
// achievements, the previous/next factory arrows, and the portal button that stands in for "next"
// on the last factory of a world.
class BottomPanelProxy {
public:
    explicit BottomPanelProxy(const ChildBinder& at);
    ~BottomPanelProxy();
    BottomPanelProxy(const BottomPanelProxy&) = delete;
    BottomPanelProxy& operator=(const BottomPanelProxy&) = delete;

    void OnOpen();
    void OnClose();
    void ShowBtn(bool show);
    void Refresh();
    // Per frame while the window is open: shows an amount that waited for a frame that may be drawn.
    void Update();

    void OnBtnPreClick();
    void OnBtnNextClick();
    void OnBtnPortalClick();
    void OnBtnCollectClick();
    void RefreshFactoryCoin();
    void RefreshWorldBtn();
    void RefreshMissionTip();
    void RefreshAchievement();

    void OnWorldChange(const Payload& objs);
    void OnMissionTip(const Payload& objs);
    void OnFloorUnlock(const Payload& objs);
    void OnFactoryChange(const Payload& objs);
    void OnUnlockAllView(const Payload& objs);
    void OnFactoryCoinChange(const Payload& objs);
    void OnAchievementChange(const Payload& objs);

    engine::GameObject* ItemGO = nullptr;
    engine::Transform* Trans = nullptr;
    engine::Button* btnShop = nullptr;
    engine::Button* btnMission = nullptr;
    engine::Button* btnCollect = nullptr;
    engine::Button* btnNext = nullptr;
    engine::Button* btnPre = nullptr;
    engine::Button* btnPortal = nullptr;
    engine::Text* txtCoin = nullptr;
    engine::Text* txtAchTip = nullptr;
    engine::Text* txtMissionTip = nullptr;
    engine::GameObject* achTipTR = nullptr;
    engine::GameObject* missionTipTR = nullptr;
    UiCoinBurst* psCoin = nullptr;
    engine::Button* btnUpgrade = nullptr;
    engine::Button* btnAchievement = nullptr;

private:
    void Subscribe();
    void Listen(engine::Button* button, int& id, void (BottomPanelProxy::*action)());
    struct Listeners {
        int pre = 0, next = 0, portal = 0, shop = 0, mission = 0, collect = 0, upgrade = 0, achievement = 0;
    } ids_;
    // The coin text from `amount`.
    void ShowCoin(double amount);
    bool open_ = false;
    // The amount of the last change no picture could show yet (a fast-forward draws only its end).
    std::optional<double> coinDue_;
    std::vector<Send::Subscription> subs_;
};
