#pragma once

#include <glm/glm.hpp>

#include <string>
#include <vector>

#include "framework/Send.h"
#include "platform/tween/Tween.h"

namespace engine {
class Animator;
class GameObject;
class ParticleSystem;
class Spline;
class SplineFollower;
class TrailRenderer;
class Transform;
}  // namespace engine
class VictimView;

// One target on a victim line: a chicken seated on a toilet, running the line's spline from its
// end back to its start. Struck to zero hit points it dies with an effect and is removed 2 s
// later; otherwise it leaves when it reaches the start. Wraps one pooled "ToiletChicken/Chicken"
// object; its toilet and chicken models come from their own pools and go back on removal.
class Victim {
public:
    static constexpr const char* CHICKENNAME = "chicken";
    static constexpr const char* WALKCHICKEN = "chicken_1";
    static constexpr float kDeadDelay = 2.0f;

    // Finds the children and hides the object.
    explicit Victim(engine::GameObject* _go);
    ~Victim();
    Victim(const Victim&) = delete;
    Victim& operator=(const Victim&) = delete;

    // Starts the run with step x 8 hit points (nothing when the object already runs).
    void SetData(::VictimView* view, engine::Spline* _line, int step);
    // Removes the victim from its line at once; its object goes back to the pool.
    void ClearData();
    void Update();
    // Update with `pictureDue` (PoseDeferral::pictureDue) read by the caller, once for a line.
    void Update(bool pictureDue);
    // A strike of `damage` by the floor `monster`; each floor strikes a victim once.
    void Hit(engine::Transform* monster, float damage);
    void Die();
    void FreshHP();
    void GetRandom();
    void Recovery();
    void HitAnim();
    void OnSpeedBoostOpen(const Payload& payload);
    void Upgrade() {}

    engine::GameObject* go = nullptr;
    engine::Transform* Trans = nullptr;
    ::VictimView* victimView = nullptr;
    engine::Spline* line = nullptr;
    engine::SplineFollower* spfollow = nullptr;
    engine::Animator* anim = nullptr;
    float speed = 2.0f;
    bool isStart = false;
    engine::ParticleSystem* dieFX = nullptr;
    bool isDie = false;
    engine::GameObject* shadow = nullptr;
    engine::GameObject* spriteHp = nullptr;
    engine::ParticleSystem* hitFX = nullptr;
    engine::GameObject* hpRoot = nullptr;
    float HP = 0;
    float startHP = 0;
    std::vector<engine::Transform*> monsterList;
    float maxHp = 0.5f;
    engine::GameObject* closetool = nullptr;
    std::string preName;
    engine::GameObject* closetoolTF = nullptr;
    engine::GameObject* chicken = nullptr;
    int chickenNum = 18;
    engine::TrailRenderer* trail = nullptr;
    int toiType = 0;
    float scaleTime = 0.1f;
    glm::vec3 maxScale{1.2f};
    glm::vec3 minScale{0.8f};
    engine::Animator* toiAnim = nullptr;
    glm::vec3 toiPos{0.0f, -0.181f, 0.0f};
    glm::vec3 toiRot{-120.0f, 90.0f, 0.0f};

private:
    // The bar faces the scene's camera.
    void FaceBarToCamera();

    engine::TweenPtr bounce_;
    engine::TweenPtr deadDelay_;
    Send::Subscription speedSub_;
};
