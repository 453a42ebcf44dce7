#pragma once

#include "platform/scene/Component.h"

namespace engine {

enum class RenderMode { ScreenSpace = 0, WorldSpace = 1 };

// The root of a drawn UI tree. Screen-space canvases cover the screen (scaled by the canvas
// scaler) and draw by sortingOrder, then by the order they were enabled. World-space canvases
// belong to the 3D scene's projection (not drawn yet: the scene drawer will place them).
//   { "type": "Canvas", "sortingOrder": 0, "renderMode": "ScreenSpace" }
class Canvas final : public Component {
public:
    void Load(const nlohmann::json& props) override;
    void OnEnable() override;
    void OnDisable() override;

    int sortingOrder = 0;
    RenderMode renderMode = RenderMode::ScreenSpace;
};

// Alpha for a whole subtree; `blocksRaycasts` false lets the pointer through it, `interactable`
// false turns its buttons off.
//   { "type": "CanvasGroup", "alpha": 1, "blocksRaycasts": true, "interactable": true }
class CanvasGroup final : public Component {
public:
    void Load(const nlohmann::json& props) override;

    float alpha = 1.0f;
    bool blocksRaycasts = true;
    bool interactable = true;
};

}  // namespace engine
