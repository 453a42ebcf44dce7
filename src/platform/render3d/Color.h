#pragma once

#include <nlohmann/json_fwd.hpp>

#include <glm/glm.hpp>

#include <optional>
#include <string_view>

namespace engine {

// "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] in 0..1; nothing for anything else.
std::optional<glm::vec4> ParseColor(const nlohmann::json& j);
std::optional<glm::vec4> ParseHexColor(std::string_view hex);
// Member `key` of `props` when it is a colour, else `fallback` (a broken value is logged).
glm::vec4 ReadColor(const nlohmann::json& props, std::string_view key, glm::vec4 fallback);

// A component whose colour the animator may key.
class Tintable {
public:
    virtual ~Tintable() = default;
    virtual glm::vec4 color() const = 0;
    virtual void SetColor(const glm::vec4& color) = 0;
};

}  // namespace engine
