#pragma once

#include <glm/glm.hpp>

#include <vector>

#include "platform/scene/Component.h"
#include "platform/ui/Graphic.h"

namespace engine {

class Camera;

// The pointer hit-tester of a canvas: only the canvas's own graphics that take raycasts, the
// pointer inside their rectangle (and clip), mirrored graphics skipped when so configured,
// results front to back. A canvas without one ignores the pointer.
//   { "type": "GraphicRaycaster", "ignoreReversedGraphics": true }
class GraphicRaycaster : public Component {
public:
    void Load(const nlohmann::json& props) override;

    // Screen-space canvases need no camera; world-space ones are hit through it.
    virtual Camera* eventCamera() { return nullptr; }
    // `items` are the canvas's draw items in drawing order; hits are appended front to back.
    virtual void Raycast(const std::vector<DrawItem>& items, glm::vec2 point,
                         std::vector<const DrawItem*>& hits);

    bool ignoreReversedGraphics = true;
};

}  // namespace engine
