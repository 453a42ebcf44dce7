#pragma once

#include <memory>

#include "framework/Send.h"
#include "ui/BaseWindow.h"
#include "ui/shop/ShopGroupView.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

// The shop: time warps and boosts for diamonds. Closed through the top bar.
class ShopWindow final : public BaseWindowWrapper<ShopWindow> {
public:
    void InitCtrl() override;
    void OnPreOpen() override;
    void OnOpen() override;
    void InitMsg() override;
    void ClearMsg() override;

    void RefreshList();
    void OnUnLockItemSuccess(const Payload& objs);

    engine::RectTransform* groupParent = nullptr;
    std::unique_ptr<TimeWarpGroup> timeWarpGroup;
    std::unique_ptr<BoostGroup> boostGroup;
    engine::GameObject* timeWarpGO = nullptr;
    engine::GameObject* boostGO = nullptr;

private:
    // Stacks the groups by their card counts and sizes the scrolled content to them.
    void LayoutGroups();
    Send::Subscription unlockSub_;
};
