/*
 * Loads the JSON fields that UI graphics share and gives the default answer for those that cannot
 * describe their look.
 */
#include "platform/ui/Graphic.h"

#include <nlohmann/json.hpp>

#include "platform/ui/UiJson.h"

namespace engine {

void Graphic::Load(const nlohmann::json& p) {
    const auto [colorMember, alpha, raycast] = FindMembers<3>(p, {"color", "alpha", "raycastTarget"});
    if (colorMember) color = ParseColor(*colorMember, color);
    // Read after the colour, so a numeric alpha replaces the colour's own.
    if (alpha && alpha->is_number()) color.a = alpha->get<float>();
    if (!p.is_object()) (void)p.value("raycastTarget", raycastTarget);  // refused as value() refuses it
    if (raycast) raycastTarget = raycast->get<bool>();
}

bool Graphic::AppendLook(LookKey& /*key*/) const {
    return false;
}

}  // namespace engine
