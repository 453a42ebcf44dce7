/*
 * Declares the owner of the main window's top area, which holds the three columns and borrows the
 * scene objects it shows or hides. OnOpen and OnClose form a pair around the time the panel
 * listens to clicks and messages, and Update belongs between them to move the timers.
 */
#pragma once

#include <memory>
#include <vector>

#include "framework/Send.h"
#include "hud/CEOPanelProxy.h"
#include "hud/TimePanelProxy.h"
#include "hud/TipPanelProxy.h"
#include "ui/ChildBinder.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace engine

// The top of the main window ("Root/Top"): the wheel and shop shortcuts, the boost badge, the
// new-floor shortcut and the three side columns (managers, tips, timers).
class TopPanelProxy {
public:
    explicit TopPanelProxy(const ChildBinder& at);
    ~TopPanelProxy();
    TopPanelProxy(const TopPanelProxy&) = delete;
    TopPanelProxy& operator=(const TopPanelProxy&) = delete;

    void OnOpen();
    void OnClose();
    // Sets the whole panel's visibility, not that of a single button.
    void ShowBtn(bool show);
    void Update();
    void RefreshNewFloorTip();
    void RefreshBoost();

    void OnRefreshNewFloor(const Payload& objs);
    void OnShowTopPanel(const Payload& objs);
    void OnHideTopPanel(const Payload& objs);
    void OnTotalBoostMulChange(const Payload& objs);

    engine::GameObject* ItemGO = nullptr;
    engine::Transform* Trans = nullptr;
    engine::Button* btnSpin = nullptr;
    // Kept as an object because it is shown and hidden whole; its Button is looked up when a
    // listener is added or removed.
    engine::GameObject* btnNewFloor = nullptr;
    engine::Text* txtMultiple = nullptr;
    engine::GameObject* btnMultiple = nullptr;
    std::unique_ptr<CEOPanelProxy> ceoPanelProxy;
    std::unique_ptr<TipPanelProxy> tipPanelProxy;
    std::unique_ptr<TimePanelProxy> timePanelProxy;

private:
    void Subscribe();
    // Ids of the click listeners; 0 means none is registered.
    int spinListener_ = 0;
    int multipleListener_ = 0;
    int newFloorListener_ = 0;
    // True while the subscriptions are held, so a repeated OnOpen does not add them again.
    bool open_ = false;
    std::vector<Send::Subscription> subs_;
};
