#pragma once

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Template values of the UI components: "#RRGGBB" / "#RRGGBBAA" colours or [r,g,b,a] in 0..1,
// and [x, y] pairs.
glm::vec4 ParseColor(const nlohmann::json& j, glm::vec4 fallback);
glm::vec4 ParseHexColor(std::string_view hex, glm::vec4 fallback);
glm::vec2 ParseVec2(const nlohmann::json& j, glm::vec2 fallback);

// The members `keys` names (nullptr where absent), found in one pass over the object: a component
// has few of the many members it may have, and a lookup for each costs more.
template <std::size_t N>
std::array<const nlohmann::json*, N> FindMembers(const nlohmann::json& object,
                                                 const std::array<std::string_view, N>& keys) {
    std::array<const nlohmann::json*, N> found{};
    if (!object.is_object()) return found;
    for (auto it = object.begin(); it != object.end(); ++it) {
        std::string_view key = it.key();
        for (std::size_t i = 0; i < N; ++i)
            if (key == keys[i]) {
                found[i] = &*it;
                break;
            }
    }
    return found;
}

}  // namespace engine
