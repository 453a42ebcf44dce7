#pragma once

#include "platform/scene/Component.h"

namespace engine {
class ComponentRegistry;
}

// On the worker's model: turns the events of its animation clips into the floor's strike window
// and effects. The floor's root object is the parent of the model's parent.
class AnimationEvent : public engine::Component {
public:
    void StartAttack();
    void StopAttack();
    void Shoot();
    void StopShoot();
    void Land();
    void RandomIdle();

    // The floor's root object, two levels up; nullptr when the model sits elsewhere.
    engine::GameObject* FloorRoot() const;

    // Names the event methods for the clips.
    static void RegisterEvents(engine::ComponentRegistry& registry);
};
