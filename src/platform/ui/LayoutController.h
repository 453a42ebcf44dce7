#pragma once

#include <glm/glm.hpp>

namespace engine {

class RectTransform;

// A component that places its object's children; the layout pass calls it before laying them out.
class LayoutController {
public:
    virtual ~LayoutController() = default;
    virtual void ApplyLayout(glm::vec2 size) = 0;
};

}  // namespace engine
