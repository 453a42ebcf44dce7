#pragma once

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/ui/UiRect.h"

namespace engine {

class Renderer;

// What the layout pass hands a graphic to draw: its rectangle (canvas units), the alpha of its
// canvas groups, its accumulated z rotation and the clip of enclosing scroll views.
struct DrawItem {
    class Graphic* graphic = nullptr;
    UiRect rect;
    float alpha = 1.0f;
    float angle = 0.0f;
    bool clipped = false;
    UiRect clip;
    bool raycast = true;  // hit-testable (its own flag and every enclosing canvas group agree)
    bool reversed = false;  // mirrored by a negative scale
    int canvas = 0;
    // The element's scale on its canvas: a shrunk dialog's texts shrink with it.
    float scale = 1.0f;
};

// A drawn UI element: a colour (tint) and whether the pointer can hit it.
class Graphic : public Component {
public:
    void Load(const nlohmann::json& props) override;
    virtual void Draw(Renderer& renderer, const DrawItem& item) = 0;

    glm::vec4 color{1.0f};
    bool raycastTarget = true;
};

}  // namespace engine
