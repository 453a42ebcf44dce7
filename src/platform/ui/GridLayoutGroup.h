#pragma once

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/ui/LayoutController.h"

namespace engine {

// Places the active children in a grid of fixed cells, row by row from the top left.
//   { "type": "GridLayoutGroup", "cellSize": [200,200], "spacing": [20,20], "padding": [l,t,r,b],
//     "columns": 0, "center": false }   columns 0: as many as fit
class GridLayoutGroup final : public Component, public LayoutController {
public:
    void Load(const nlohmann::json& props) override;
    void ApplyLayout(glm::vec2 size) override;
    // Rows x columns used by the last layout.
    glm::ivec2 grid() const { return grid_; }

    glm::vec2 cellSize{100.0f};
    glm::vec2 spacing{0.0f};
    glm::vec4 padding{0.0f};
    int columns = 0;
    bool center = false;

private:
    glm::ivec2 grid_{0};
};

}  // namespace engine
