#pragma once

#include "framework/SystemLanguage.h"
#include "platform/scene/Component.h"

class ChildBinder;
class UpgradeInfo;

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

// One row of the research list: level, bonus, price with its grey cover when it cannot be paid,
// the free level after an ad, the mark at the maximum and the lock of another world's research.
class UpgradeView final : public engine::Component {
public:
    static constexpr const char* kPlacement = "FreeUpgrade";

    void SetData(const ChildBinder& at, UpgradeInfo* info);
    void Refresh();
    void ClearData();
    void OnUpgradeClick();
    void OnFreeClick();

    engine::GameObject* ItemGO = nullptr;
    engine::Transform* Trans = nullptr;
    engine::Image* imgOver = nullptr;
    engine::Image* imgIcon = nullptr;
    engine::Text* txtLv = nullptr;
    engine::Text* txtName = nullptr;
    engine::Text* txtDesc = nullptr;
    engine::Image* imgFill = nullptr;
    engine::Text* txtFill = nullptr;
    engine::Button* btnUpgrade = nullptr;
    engine::GameObject* trBtnUnactive = nullptr;
    engine::Text* txtCost = nullptr;
    engine::Image* imgLock = nullptr;
    UpgradeInfo* upgradeInfo = nullptr;
    bool canUpgrade = false;
    bool isMax = false;
    int curUpgradeID = 0;
    SystemLanguage shownLanguage = SystemLanguage::English;
    engine::Button* btnFree = nullptr;
    engine::Text* txtFreeCount = nullptr;

private:
    void SetUp(const ChildBinder& at);
};
