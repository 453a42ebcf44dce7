#pragma once

#include <nlohmann/json_fwd.hpp>

#include <glm/glm.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Keyed values of one clip. A curve drives one property of the object at `path` below the
// animator's object ("" is that object itself):
//   position, rotation (local Euler degrees), scale: [t, x, y, z]
//   color (of the first tintable component): [t, r, g, b(, a)] or [t, "#RRGGBB"]
//   active: [t, 0 or 1], held until the next key
// Keys are linear between their times, or smoothstep with "smooth": true.
//   { "name": "Strike", "length": 1.0, "loop": true,
//     "curves": [ { "path": "Arm", "property": "rotation", "keys": [[0, 0,0,0], [0.5, -80,0,0]] } ],
//     "events": [ { "time": 0.3, "function": "StartAttack" } ] }
struct AnimationClip {
    enum class Property { Position, Rotation, Scale, Color, Active };
    struct Key {
        float time = 0;
        glm::vec4 value{0.0f};
    };
    struct Curve {
        std::string path;
        Property property = Property::Position;
        bool smooth = false;
        std::vector<Key> keys;  // by time
        glm::vec4 Sample(float t) const;
        // The same, starting from the keys `hint` last found (kept by the caller): a clip played
        // forward mostly stays between the same two keys.
        glm::vec4 Sample(float t, std::size_t& hint) const;
    };
    struct Event {
        float time = 0;
        std::string function;
    };

    std::string name;
    float length = 1.0f;
    bool loop = false;
    std::vector<Curve> curves;
    std::vector<Event> events;  // by time

    // std::fmod(t, length) for t >= 0, bit for bit (the remainder is exact), without its cost.
    float LoopTime(float t) const;
    // The same, trying first `base`, a whole number of lengths the caller keeps for this clip (the
    // last call's): a time moving forward mostly stays in the same loop. Moved to the loop of `t`.
    float LoopTime(float t, double& base) const;

    // Nothing (with `error` filled) when the data does not describe a clip.
    static std::optional<AnimationClip> FromJson(const nlohmann::json& j, const std::string& fallbackName,
                                                 std::string& error);

private:
    static std::optional<AnimationClip> Parse(const nlohmann::json& j, const std::string& fallbackName,
                                              std::string& error);
};

}  // namespace engine
