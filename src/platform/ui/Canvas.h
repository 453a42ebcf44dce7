#pragma once

#include <glm/glm.hpp>

#include "platform/render3d/RenderQueue.h"

namespace engine {

enum class RenderMode { ScreenSpace = 0, WorldSpace = 1 };

// The root of a drawn UI tree. Screen-space canvases cover the screen (scaled by the canvas
// scaler) and draw by sortingOrder, then by the order they were enabled, over the 3D scene.
// A world-space canvas is a panel standing in the scene: it is laid out in its own units (its
// rect transform's size, origin top left, y down), placed by its transform (local xy plane,
// readable from -z like a quad; a scale of 0.01 makes 100 units one world unit) and drawn with
// the scene in its painter's order.
//   { "type": "Canvas", "sortingOrder": 0, "renderMode": "ScreenSpace" | "WorldSpace" }
class Canvas final : public Renderer3D {
public:
    void Load(const nlohmann::json& props) override;
    void OnEnable() override;
    void OnDisable() override;
    // World-space canvases hand themselves to the scene's picture as a panel.
    void Collect(RenderQueue& queue, const ViewInfo& view) const override;

    // The size a world-space canvas is laid out at (its rect transform's size).
    glm::vec2 worldSize() const;
    // Canvas units (origin top left, y down) to world space, for a world-space canvas.
    glm::mat4 unitsToWorld() const;
    // Whether another canvas above this one draws it as part of its own tree.
    bool nested() const;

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
