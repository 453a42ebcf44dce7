/*
 * Walks the draw items from last drawn to first and appends those under the pointer, so the
 * frontmost comes first.
 */
#include "platform/ui/GraphicRaycaster.h"

#include <nlohmann/json.hpp>

namespace engine {

void GraphicRaycaster::Load(const nlohmann::json& p) {
    ignoreReversedGraphics = p.value("ignoreReversedGraphics", ignoreReversedGraphics);
}

void GraphicRaycaster::Raycast(const std::vector<DrawItem>& items, glm::vec2 point,
                               std::vector<const DrawItem*>& hits) {
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (!it->raycast) continue;
        if (ignoreReversedGraphics && it->reversed) continue;
        if (!it->rect.Contains(point)) continue;
        if (it->clipped && !it->clip.Contains(point)) continue;
        // Points into `items`, so a hit is valid only while that vector is unchanged.
        hits.push_back(&*it);
    }
}

}  // namespace engine
