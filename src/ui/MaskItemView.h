#pragma once

#include "ui/WindowInfo.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// One dimming mask, lent to a window while it is open and placed directly behind it.
class MaskItemView {
public:
    explicit MaskItemView(engine::GameObject* itemGO) : ItemGO(itemGO) {}

    void SetData(engine::Transform& window);
    void ClearData();

    engine::GameObject* ItemGO;
    UIMaskState State = UIMaskState::None;
};
