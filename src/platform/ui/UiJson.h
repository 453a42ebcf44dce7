#pragma once

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace engine {

// Template values of the UI components: "#RRGGBB" / "#RRGGBBAA" colours or [r,g,b,a] in 0..1,
// and [x, y] pairs.
glm::vec4 ParseColor(const nlohmann::json& j, glm::vec4 fallback);
glm::vec4 ParseHexColor(std::string_view hex, glm::vec4 fallback);
glm::vec2 ParseVec2(const nlohmann::json& j, glm::vec2 fallback);

}  // namespace engine
