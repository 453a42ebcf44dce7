/*
 * Moves a value or a 3D point towards a target over repeated calls, once for a float and once for
 * a vector. The caller keeps `velocity`, passes the same variable on each call and feeds the
 * returned position back in as `current`. Both versions limit the distance to the target, advance
 * the spring by one decayed step, and snap to the target if that step passed it.
 */
#pragma once

#include <glm/glm.hpp>

#include <algorithm>
#include <limits>

namespace engine {

// Critically damped spring towards `target`: reaches it in about `smoothTime` seconds without
// overshooting. `velocity` carries the spring's state between calls.
inline float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                        float maxSpeed = std::numeric_limits<float>::infinity()) {
    // The floor keeps the division below finite: a smoothTime of 0 gives an omega of 20000.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Pade approximation of exp(-x), accurate enough for frame-sized steps
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    // The speed limit works by shortening the distance the spring sees. With maxSpeed 2 and
    // smoothTime 0.5 it is at most 1, so going from 0 to 10 aims at 1 in this call.
    float maxChange = maxSpeed * smoothTime;
    float change = std::clamp(current - target, -maxChange, maxChange);
    float clampedTarget = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float result = clampedTarget + (change + temp) * decay;
    // never step past the original target
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = 0.0f;
    }
    return result;
}

inline glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity,
                            float smoothTime, float deltaTime,
                            float maxSpeed = std::numeric_limits<float>::infinity()) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    glm::vec3 change = current - target;
    float maxChange = maxSpeed * smoothTime;
    float len = glm::length(change);
    // Scaling the whole vector keeps its direction, which clamping each component would not.
    if (len > maxChange && len > 0.0f) change *= maxChange / len;
    glm::vec3 clampedTarget = current - change;
    glm::vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    glm::vec3 result = clampedTarget + (change + temp) * decay;
    // Positive when the result lies beyond the target in the direction of travel.
    if (glm::dot(target - current, result - target) > 0.0f) {
        result = target;
        velocity = glm::vec3(0.0f);
    }
    return result;
}

}  // namespace engine
