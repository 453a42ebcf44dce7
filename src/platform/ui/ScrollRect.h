#pragma once

#include <glm/glm.hpp>

#include <string>

#include "platform/scene/Component.h"
#include "platform/ui/PointerHandler.h"

namespace engine {

class RectTransform;

// A viewport over a larger content child: dragged by the pointer, coasting on with inertia after
// release, kept inside its bounds. The normalized position is 0..1 per axis (vertical: 1 top).
//   { "type": "ScrollRect", "content": "Content", "horizontal": false, "vertical": true,
//     "inertia": true, "decelerationRate": 0.135 }
class ScrollRect final : public Component, public PointerHandler {
public:
    void Load(const nlohmann::json& props) override;
    void Awake() override;
    void Update() override;

    bool WantsDrag() const override { return true; }
    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;

    glm::vec2 normalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 p);
    glm::vec2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = glm::vec2(0.0f); }
    // How far the content can move on each axis (content size minus viewport size, at least 0).
    glm::vec2 scrollRange() const;
    RectTransform* content() const { return content_; }

    std::string contentPath = "Content";
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f;

private:
    void MoveBy(glm::vec2 delta);
    void Clamp();

    RectTransform* content_ = nullptr;
    bool dragging_ = false;
    glm::vec2 velocity_{0.0f};
    double lastDragTime_ = 0;
};

}  // namespace engine
