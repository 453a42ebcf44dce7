/*
 * Receives events from animation clips and forwards them to the scene. Attack and shoot events
 * open or close the strike window of the floor two levels up, landing plays a particle effect, and
 * the idle event fires a random animator trigger. A missing parent, child or component turns the
 * event into a no-op.
 */
#include "scene/AnimationEvent.h"

#include <string>

#include "platform/animation/Animator.h"
#include "platform/render3d/ParticleSystem.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "scene/FactoryViewMgr.h"

engine::GameObject* AnimationEvent::FloorRoot() const {
    engine::GameObject* parent = gameObject().parent();
    return parent ? parent->parent() : nullptr;
}

// The clip's strike window: the floor's hand counts touches only between these two events.
void AnimationEvent::StartAttack() {
    if (auto* floor = FloorRoot()) FactoryViewMgr::Instance().StartAttack(&floor->transform(), true);
}
void AnimationEvent::StopAttack() {
    if (auto* floor = FloorRoot()) FactoryViewMgr::Instance().StartAttack(&floor->transform(), false);
}
void AnimationEvent::Shoot() {
    StartAttack();
}
void AnimationEvent::StopShoot() {
    StopAttack();
}

void AnimationEvent::Land() {
    if (auto* fx = gameObject().Find("Landfx"))
        if (auto* ps = fx->GetComponent<engine::ParticleSystem>()) ps->Play();
}

// Range excludes its upper bound, so the trigger is idle2, idle3 or idle4.
void AnimationEvent::RandomIdle() {
    auto* animator = gameObject().GetComponent<engine::Animator>();
    if (!animator) return;
    // idle1 is the plain resting state; the event picks one of the other three.
    animator->SetTrigger("idle" + std::to_string(idleRandom_.Range(2, 5)));
}

// Clips find these methods by the registered strings, so renaming a method must not change its
// string.
void AnimationEvent::RegisterEvents(engine::ComponentRegistry& registry) {
    auto& m = registry.methods();
    m.Register("StartAttack", &AnimationEvent::StartAttack);
    m.Register("StopAttack", &AnimationEvent::StopAttack);
    m.Register("Shoot", &AnimationEvent::Shoot);
    m.Register("StopShoot", &AnimationEvent::StopShoot);
    m.Register("Land", &AnimationEvent::Land);
    m.Register("RandomIdle", &AnimationEvent::RandomIdle);
}
