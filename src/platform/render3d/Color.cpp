/*
 * Reads colours from JSON, as hex strings or number arrays, into RGBA vectors. ReadColor looks up
 * a key and passes its value to ParseColor, which hands strings on to ParseHexColor; an empty
 * result on the way back becomes the caller's fallback.
 */
#include "platform/render3d/Color.h"

#include <nlohmann/json.hpp>

#include <string>

#include "platform/log/Log.h"

namespace engine {

std::optional<glm::vec4> ParseHexColor(std::string_view hex) {
    if (hex.empty() || hex.front() != '#') return std::nullopt;
    hex.remove_prefix(1);
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    // Starting from ones leaves alpha opaque when only six digits follow: "#FF8000" gives (1,
    // 0.502, 0, 1).
    glm::vec4 c(1.0f);
    for (std::size_t i = 0; i < hex.size() / 2; ++i) {
        int v = 0;
        for (std::size_t k = 0; k < 2; ++k) {
            char ch = hex[2 * i + k];
            int d = ch >= '0' && ch <= '9'   ? ch - '0'
                    : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                    : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                             : -1;
            if (d < 0) return std::nullopt;
            v = v * 16 + d;
        }
        c[static_cast<int>(i)] = static_cast<float>(v) / 255.0f;
    }
    return c;
}

std::optional<glm::vec4> ParseColor(const nlohmann::json& j) {
    if (j.is_string()) return ParseHexColor(j.get_ref<const std::string&>());
    if (!j.is_array() || j.size() < 3 || j.size() > 4) return std::nullopt;
    glm::vec4 c(1.0f);
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return std::nullopt;
        // Array numbers are taken as they are, neither scaled from 255 nor clamped.
        c[static_cast<int>(i)] = j[i].get<float>();
    }
    return c;
}

glm::vec4 ReadColor(const nlohmann::json& props, std::string_view key, glm::vec4 fallback) {
    auto it = props.find(key);
    // A missing key is normal and stays silent; only a value that fails to parse is logged.
    if (it == props.end()) return fallback;
    if (auto c = ParseColor(*it)) return *c;
    Log::Error("Not a colour: " + std::string(key) + " = " + it->dump());
    return fallback;
}

}  // namespace engine
