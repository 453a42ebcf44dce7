#pragma once

#include "platform/core/Random.h"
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

private:
    // Its own source: a worker's idles never move the game's random sequence (victims, missions).
    engine::Random idleRandom_{7};
};
