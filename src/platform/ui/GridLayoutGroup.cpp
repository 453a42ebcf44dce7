/*
 * Places active children that have a rect transform into fixed cells, overwriting their anchors,
 * pivot and size. ApplyLayout fills row by row, or hands over to LayOutDown when fillDown is 0 or
 * more, which fills column by column with as many rows as the parent leaves room for. Both record
 * the resulting rows and columns in grid_.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiJson.h"

namespace engine {

void GridLayoutGroup::Load(const nlohmann::json& p) {
    if (p.contains("cellSize")) cellSize = ParseVec2(p["cellSize"], cellSize);
    if (p.contains("spacing")) spacing = ParseVec2(p["spacing"], spacing);
    if (p.contains("padding") && p["padding"].is_array() && p["padding"].size() == 4)
        for (int i = 0; i < 4; ++i) padding[i] = p["padding"][static_cast<std::size_t>(i)].get<float>();
    columns = p.value("columns", columns);
    center = p.value("center", center);
    fillDown = p.value("fillDown", fillDown);
}

int GridLayoutGroup::RowsToParentBottom() const {
    auto* own = gameObject().GetComponent<RectTransform>();
    Transform* up = gameObject().transform().parent();
    auto* parent = up ? up->gameObject().GetComponent<RectTransform>() : nullptr;
    // Both are laid out before their children's layout runs.
    if (!own || !parent || !own->laidOut() || !parent->laidOut()) return 1;
    const RectTransform::Frame& pf = parent->frame();
    // Dividing by the parent's scale turns the offset into the parent's own units; a zero scale
    // gives 0 instead.
    float top = pf.scale.y != 0.0f ? (own->frame().origin.y - pf.origin.y) / pf.scale.y : 0.0f;
    float room = pf.size.y - fillDown - top - padding.y;
    // n cells need only n - 1 gaps, so one spacing is added before dividing. Room 640 with cells
    // of 200 and spacing 20 gives 660 / 220 = 3 rows.
    return std::max(1, static_cast<int>(std::floor((room + spacing.y) / (cellSize.y + spacing.y))));
}

void GridLayoutGroup::LayOutDown() {
    int rows = RowsToParentBottom();
    auto* own = gameObject().GetComponent<RectTransform>();
    // With the pivot on the right edge, further columns step to the left.
    float step = own && own->pivot.x >= 1.0f ? -(cellSize.x + spacing.x) : cellSize.x + spacing.x;
    int i = 0;
    for (auto& child : gameObject().children()) {
        if (!child->activeSelf()) continue;
        auto* rt = child->GetComponent<RectTransform>();
        if (!rt) continue;
        // With 3 rows, the fifth child (i = 4) lands in column 1, row 1.
        int col = i / rows, row = i % rows;
        rt->anchorMin = rt->anchorMax = glm::vec2(0.0f);
        rt->pivot = glm::vec2(0.0f);
        rt->sizeDelta = cellSize;
        rt->SetAnchoredPosition({padding.x + static_cast<float>(col) * step,
                                 padding.y + static_cast<float>(row) * (cellSize.y + spacing.y)});
        // Counts placed children only, so skipped ones leave no gap.
        ++i;
    }
    // Columns are rounded up: 7 children in 3 rows take 3 columns.
    grid_ = {std::min(i, rows), i == 0 ? 0 : (i + rows - 1) / rows};
}

void GridLayoutGroup::ApplyLayout(glm::vec2 size) {
    if (fillDown >= 0.0f) {
        LayOutDown();
        return;
    }
    float inner = size.x - padding.x - padding.z;
    // A set column count wins; otherwise as many as fit, and at least one even when a cell is
    // wider than the grid. An inner width of 1000 with cells of 200 and spacing 20 gives 1020 /
    // 220, so 4.
    int cols =
        columns > 0
            ? columns
            : std::max(1, static_cast<int>(std::floor((inner + spacing.x) / (cellSize.x + spacing.x))));
    float used = static_cast<float>(cols) * cellSize.x + static_cast<float>(cols - 1) * spacing.x;
    // Centres the full column count, even if fewer children exist: 4 columns use 860 of 1000, so
    // 70 is added on the left. A grid too wide for its room starts at the padding.
    float left = padding.x + (center ? std::max(0.0f, (inner - used) * 0.5f) : 0.0f);
    int i = 0;
    for (auto& child : gameObject().children()) {
        if (!child->activeSelf()) continue;
        auto* rt = child->GetComponent<RectTransform>();
        if (!rt) continue;
        int col = i % cols, row = i / cols;
        rt->anchorMin = rt->anchorMax = glm::vec2(0.0f);
        rt->pivot = glm::vec2(0.0f);
        rt->sizeDelta = cellSize;
        rt->SetAnchoredPosition({left + static_cast<float>(col) * (cellSize.x + spacing.x),
                                 padding.y + static_cast<float>(row) * (cellSize.y + spacing.y)});
        ++i;
    }
    grid_ = {i == 0 ? 0 : (i + cols - 1) / cols, cols};
}

}  // namespace engine
