/*
 * Reads colours and pairs from template values, returning the caller's fallback when the shape is
 * wrong.
 */
#include "platform/ui/UiJson.h"

#include <charconv>

namespace engine {

glm::vec4 ParseHexColor(std::string_view hex, glm::vec4 fallback) {
    if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
    // Six digits leave alpha at 1.
    if (hex.size() != 6 && hex.size() != 8) return fallback;
    glm::vec4 c(1.0f);
    for (std::size_t i = 0; i < hex.size() / 2; ++i) {
        unsigned v = 0;
        auto [p, ec] = std::from_chars(hex.data() + 2 * i, hex.data() + 2 * i + 2, v, 16);
        // The end pointer must reach both digits, or "4G" would pass as 4; "80" becomes 128 / 255,
        // about 0.5.
        if (ec != std::errc() || p != hex.data() + 2 * i + 2) return fallback;
        c[static_cast<int>(i)] = static_cast<float>(v) / 255.0f;
    }
    return c;
}

glm::vec4 ParseColor(const nlohmann::json& j, glm::vec4 fallback) {
    if (j.is_string()) return ParseHexColor(j.get<std::string>(), fallback);
    if (j.is_array() && j.size() >= 3) {
        glm::vec4 c = fallback;
        // An entry that is not a number keeps the fallback's channel.
        for (std::size_t i = 0; i < 4 && i < j.size(); ++i)
            if (j[i].is_number()) c[static_cast<int>(i)] = j[i].get<float>();
        if (j.size() == 3) c.a = 1.0f;
        return c;
    }
    return fallback;
}

glm::vec2 ParseVec2(const nlohmann::json& j, glm::vec2 fallback) {
    if (!j.is_array() || j.size() < 2 || !j[0].is_number() || !j[1].is_number()) return fallback;
    return {j[0].get<float>(), j[1].get<float>()};
}

}  // namespace engine
