/*
 * Adds speed times the frame's duration to the local Euler angles, so the spin does not depend on
 * the frame rate: 90 degrees per second over 0.02 seconds adds 1.8 degrees.
 */
#include "scene/RotateProxy.h"

#include <nlohmann/json.hpp>

#include "platform/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/Transform.h"

void RotateProxy::Load(const nlohmann::json& props) {
    auto it = props.find("speed");
    if (it == props.end()) return;
    if (it->is_array() && it->size() == 3 && (*it)[0].is_number() && (*it)[1].is_number() &&
        (*it)[2].is_number()) {
        speed = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
    } else {
        // The speed set before stays in force.
        engine::Log::Error("RotateProxy speed must be three numbers");
    }
}

void RotateProxy::Update() {
    engine::Transform& t = transform();
    t.SetLocalEulerAngles(t.localEulerAngles() + speed * engine::Engine::Current().time().deltaTime());
}
