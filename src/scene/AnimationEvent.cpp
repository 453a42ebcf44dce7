#include "scene/AnimationEvent.h"

#include <string>

#include "framework/ToolMgr.h"
#include "platform/animation/Animator.h"
#include "platform/render3d/ParticleSystem.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

engine::GameObject* AnimationEvent::FloorRoot() const {
    engine::GameObject* parent = gameObject().parent();
    return parent ? parent->parent() : nullptr;
}

// FactoryViewMgr.StartAttack(FloorRoot(), true/false) joins in these four: the floor's strike window.
void AnimationEvent::StartAttack() {}
void AnimationEvent::StopAttack() {}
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

void AnimationEvent::RandomIdle() {
    auto* animator = gameObject().GetComponent<engine::Animator>();
    if (!animator) return;
    // idle1 is the plain resting state; the event picks one of the other three.
    animator->SetTrigger("idle" + std::to_string(ToolMgr::Instance().RangeWithMax(2, 4)));
}

void AnimationEvent::RegisterEvents(engine::ComponentRegistry& registry) {
    auto& m = registry.methods();
    m.Register("StartAttack", &AnimationEvent::StartAttack);
    m.Register("StopAttack", &AnimationEvent::StopAttack);
    m.Register("Shoot", &AnimationEvent::Shoot);
    m.Register("StopShoot", &AnimationEvent::StopShoot);
    m.Register("Land", &AnimationEvent::Land);
    m.Register("RandomIdle", &AnimationEvent::RandomIdle);
}
