#pragma once

#include <glm/glm.hpp>

namespace engine {

class GameObject;

struct PointerEvent {
    glm::vec2 position{0.0f};  // canvas units
    glm::vec2 pressPosition{0.0f};
    glm::vec2 delta{0.0f};
    GameObject* target = nullptr;  // the graphic's object that was hit
};

// A component that takes pointer events. The event system sends a press to the nearest handler
// at or above the hit graphic that wants clicks, and a drag to the nearest that wants drags.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual bool WantsClick() const { return false; }
    virtual bool WantsDrag() const { return false; }
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
};

}  // namespace engine
