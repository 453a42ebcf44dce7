#include "platform/ui/GridLayoutGroup.h"

#include <nlohmann/json.hpp>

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
}

void GridLayoutGroup::ApplyLayout(glm::vec2 size) {
    float inner = size.x - padding.x - padding.z;
    int cols = columns > 0 ? columns
                           : std::max(1, static_cast<int>(std::floor((inner + spacing.x) / (cellSize.x + spacing.x))));
    float used = static_cast<float>(cols) * cellSize.x + static_cast<float>(cols - 1) * spacing.x;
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
