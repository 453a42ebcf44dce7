#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace engine {

// The rotation that turns local forward (+z) to `forward` and keeps local up near `up`.
inline glm::quat LookRotation(glm::vec3 forward, glm::vec3 up = {0, 1, 0}) {
    if (glm::dot(forward, forward) < 1e-12f) return glm::quat(1, 0, 0, 0);
    forward = glm::normalize(forward);
    glm::vec3 right = glm::cross(up, forward);
    // looking along `up` itself: any right angle will do
    if (glm::dot(right, right) < 1e-12f)
        right = glm::cross(std::abs(forward.z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0), forward);
    right = glm::normalize(right);
    glm::vec3 trueUp = glm::cross(forward, right);
    return glm::quat_cast(glm::mat3(right, trueUp, forward));
}

}  // namespace engine
