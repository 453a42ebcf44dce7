#pragma once

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/ui/UiRect.h"

namespace engine {

// Where a UI element sits inside its parent's rectangle. Canvas units, y down: anchors and pivot
// are fractions of the parent (0,0 top left); the anchored position is the transform's local
// position (x, y), so move tweens move UI elements; the local scale scales about the pivot.
//
//   { "type": "RectTransform", "anchorMin": [0,0], "anchorMax": [1,1], "pivot": [0.5,0.5],
//     "pos": [0,0], "size": [0,0] }   size is added to the anchors' span (the size when they meet)
class RectTransform final : public Component {
public:
    // The element's frame: canvas position of its local top-left corner, its scale and local size.
    struct Frame {
        glm::vec2 origin{0.0f};
        glm::vec2 scale{1.0f};
        glm::vec2 size{0.0f};
        UiRect rect() const;
    };

    void Load(const nlohmann::json& props) override;

    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 sizeDelta{100.0f};

    glm::vec2 anchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 p);
    // Both anchors at one point with a fixed size.
    void SetFixed(glm::vec2 anchor, glm::vec2 size);
    // Fills the parent.
    void SetStretch();

    Frame Compute(const Frame& parent) const;

    // The last layout's result: the rectangle on the canvas (scale applied).
    const UiRect& worldRect() const { return worldRect_; }
    const Frame& frame() const { return frame_; }
    bool laidOut() const { return laidOut_; }
    void SetLaidOut(const Frame& f) {
        frame_ = f;
        worldRect_ = f.rect();
        laidOut_ = true;
    }

private:
    Frame frame_;
    UiRect worldRect_;
    bool laidOut_ = false;
};

}  // namespace engine
