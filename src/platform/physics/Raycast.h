#pragma once

#include <glm/glm.hpp>

#include <optional>
#include <string_view>

namespace engine {

class Collider;
class Physics;

struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.0f};
    float distance = 0.0f;
};

// Layer numbers by name: the built-in names (Default 0, TransparentFX 1, Ignore Raycast 2, Water 4,
// UI 5); -1 for a name that has no layer.
int NameToLayer(std::string_view name);

// The nearest collider the ray meets within `maxDistance`, among objects whose layer is in
// `layerMask` (bit n for layer n). The ray starts outside or inside; a ray starting inside a volume
// hits it at distance 0.
std::optional<RaycastHit> Raycast(const Physics& physics, glm::vec3 origin, glm::vec3 direction,
                                  float maxDistance, unsigned layerMask = ~0u);

}  // namespace engine
