#pragma once

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/ui/LayoutController.h"

namespace engine {

// Places the active children in a grid of fixed cells, row by row from the top left.
//   { "type": "GridLayoutGroup", "cellSize": [200,200], "spacing": [20,20], "padding": [l,t,r,b],
//     "columns": 0, "center": false, "fillDown": -1 }   columns 0: as many as fit
// fillDown >= 0 makes a column that wraps on a short screen: the cells go down as far as the
// parent's bottom less fillDown units, then on in a new column beside it (to the left when the
// grid is pinned to the right edge).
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
    float fillDown = -1.0f;

private:
    // Rows that fit between the grid's top and its parent's bottom less fillDown (at least one).
    int RowsToParentBottom() const;
    void LayOutDown();

    glm::ivec2 grid_{0};
};

}  // namespace engine
