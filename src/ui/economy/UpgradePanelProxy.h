#pragma once

#include <vector>

#include "refdata/RefEnums.h"
#include "ui/ChildBinder.h"

class UpgradeInfo;
class UpgradeView;

namespace engine {
class Button;
class GameObject;
class RecycleList;
class ScrollRect;
class Transform;
}  // namespace engine

// One tab of the research window: its tab button and the recycled scrolling list of its items.
class UpgradePanelProxy {
public:
    UpgradePanelProxy(const ChildBinder& at, ::UpgradeType type, engine::Button* title);
    UpgradePanelProxy(const UpgradePanelProxy&) = delete;
    UpgradePanelProxy& operator=(const UpgradePanelProxy&) = delete;

    // Fills the list with the items of its type and scrolls it to the top.
    void SetData();
    void ClearData();
    // Visible exactly when `current` is its type.
    void Show(::UpgradeType current);
    // Redraws the rows in sight.
    void RefreshList();
    void ScrollCallBack(engine::GameObject* cell, int ID);
    void OnTitleClick();

    engine::GameObject* ItemGO = nullptr;
    engine::Transform* Trans = nullptr;
    engine::GameObject* cellTemplate = nullptr;
    ::UpgradeType upgradeType;
    engine::Button* btnTitle = nullptr;
    engine::RecycleList* circularScroll = nullptr;
    engine::ScrollRect* SR = nullptr;
    std::vector<UpgradeView*> viewList;
    std::vector<UpgradeInfo*> infoList;

private:
    int titleListener_ = 0;
    ChildBinder at_;  // for the rows, made from the kept template
};
