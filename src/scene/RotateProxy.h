#pragma once

#include <glm/glm.hpp>

#include "platform/scene/Component.h"

// Spins its object: `speed` degrees per second about each local axis.
// Template: { "type": "RotateProxy", "speed": [0, 90, 0] }
class RotateProxy : public engine::Component {
public:
    void Load(const nlohmann::json& props) override;
    void Update() override;

    glm::vec3 speed{0.0f};
};
