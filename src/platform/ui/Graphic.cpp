/*
 * Loads the tint and pointer flag that drawn elements share, and by default reports that the look
 * can't be described.
 */
#include "platform/ui/Graphic.h"

#include <nlohmann/json.hpp>

#include "platform/ui/UiJson.h"

namespace engine {

void Graphic::Load(const nlohmann::json& p) {
    if (p.contains("color")) color = ParseColor(p["color"], color);
    // Read after the colour, so it replaces the colour's own alpha.
    if (p.contains("alpha") && p["alpha"].is_number()) color.a = p["alpha"].get<float>();
    raycastTarget = p.value("raycastTarget", raycastTarget);
}

bool Graphic::AppendLook(LookKey& /*key*/) const {
    return false;
}

}  // namespace engine
