#pragma once

#include "platform/scene/Component.h"
#include "ui/WindowInfo.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// The UI root with the four window layers "NormalPanel", "ModalPanel", "TipsPanel" and
// "SystemPanel" (their drawing order is set on their canvases in the template ui/Prefab/UIRoot).
class UIRootTwoD final : public engine::Component {
public:
    static inline UIRootTwoD* Instance = nullptr;
    // The root, made from its template when the scene has none. Nothing when the template is missing.
    static UIRootTwoD* Ensure();

    ~UIRootTwoD() override;
    void Awake() override;

    // Puts a window under the layer of its type.
    void SortWindow(engine::Transform& window, WindowType winType);

    engine::GameObject* normalCanvas = nullptr;
    engine::GameObject* modalCanvas = nullptr;
    engine::GameObject* tipCanvas = nullptr;
    engine::GameObject* systemCanvas = nullptr;
};
