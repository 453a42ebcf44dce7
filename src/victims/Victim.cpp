/*
 * Drives one victim through a run: SetData sets it up on a hidden object, Update watches its
 * progress along the spline, and Hit takes off hit points. A run ends in ClearData, whether the
 * victim reaches the start, its death delay runs out or the view clears the line. ClearData stops
 * the tweens, returns the models and hides the object before it tells the view. GetRandom and
 * Recovery form a pair: one borrows the toilet and chicken from the pools, the other gives them
 * back.
 */
#include "victims/Victim.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

#include "economy/FactoryMgr.h"
#include "economy/VictimInfo.h"
#include "framework/InstantiateMgr.h"
#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/render3d/Camera.h"
#include "platform/render3d/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/spline/Spline.h"
#include "platform/spline/SplineFollower.h"
#include "platform/tween/Tweens.h"
#include "refdata/RefEnums.h"
#include "victims/FXType.h"
#include "victims/VictimView.h"

namespace {

engine::ParticleSystem* ParticlesAt(engine::GameObject* root, std::string_view path) {
    engine::GameObject* child = root ? root->Find(path) : nullptr;
    return child ? child->GetComponent<engine::ParticleSystem>() : nullptr;
}

engine::Random& Dice() {
    return engine::Engine::Current().random();
}

// "<stem><n>", the name of a numbered model or effect, held here: a spawn looks three up.
class NumberedName {
public:
    NumberedName(std::string_view stem, int n) {
        // Twelve characters are kept for the number, enough for the 11 of -2147483648, so a stem
        // is cut at 20. "Fx_crush_" with 5 takes 10 in all.
        std::size_t at = std::min(stem.size(), text_.size() - 12);
        std::copy_n(stem.begin(), at, text_.begin());
        size_ = static_cast<std::size_t>(
            std::to_chars(text_.data() + at, text_.data() + text_.size(), n).ptr - text_.data());
    }
    // The result points into this object and must not outlive it; a temporary passed as an
    // argument lasts until the call is done.
    operator std::string_view() const { return {text_.data(), size_}; }

private:
    std::array<char, 32> text_{};
    std::size_t size_ = 0;
};

}  // namespace

Victim::Victim(engine::GameObject* _go) : go(_go) {
    if (!go) return;
    Trans = &go->transform();
    spfollow = go->GetComponent<engine::SplineFollower>();
    anim = go->GetComponent<engine::Animator>();
    shadow = go->Find("shadow");
    spriteHp = go->Find("closestool/Hp_Root/BG_1/Scale");
    hitFX = ParticlesAt(go, "hurtFX");
    hpRoot = go->Find("closestool/Hp_Root");
    closetool = go->Find("closestool");
    if (auto* t = go->Find("Trail")) trail = t->GetComponent<engine::TrailRenderer>();
    // SetData refuses an active object, so a fresh wrapper has to start hidden.
    go->SetActive(false);
}

Victim::~Victim() {
    if (bounce_) bounce_->Kill();
    // The delay's callback uses this object, so it must not fire after the destructor.
    if (deadDelay_) deadDelay_->Kill();
}

void Victim::SetData(::VictimView* view, engine::Spline* _line, int step) {
    if (!go || go->activeSelf()) return;
    // GetRandom returns early while a toilet is held, so the old models go back first.
    Recovery();
    isDie = false;
    HP = startHP = static_cast<float>(step) * 8.0f;
    victimView = view;
    monsterList.clear();
    Trans->SetLocalScale(glm::vec3(1.0f));
    FreshHP();
    // Reads the show step through victimView, set above, and draws the toiType that the effect
    // lookup below needs.
    GetRandom();
    dieFX = ParticlesAt(go, NumberedName("Fx_crush_", toiType));
    if (dieFX) dieFX->gameObject().SetActive(true);
    line = _line;
    if (spfollow) {
        spfollow->startPosition = 1.0;
        spfollow->direction = engine::SplineFollower::Direction::Backward;
        spfollow->followSpeed = speed;
        spfollow->offset = {Dice().Range(-0.25f, 0.25f), 0.0f};
        spfollow->SetSpline(line);
        if (line) spfollow->SetDistance(line->length());
    }
    if (shadow) shadow->SetActive(true);
    go->SetActive(true);
    if (spfollow) spfollow->ApplyPosition();
    speedSub_ =
        Send::Subscribe(SendType::SpeedBoostOpen, BroadcastCallBack::Of<&Victim::OnSpeedBoostOpen>(this));
    // The subscription brings only later changes; this call picks up a boost that is already
    // running.
    OnSpeedBoostOpen({});
    // Cleared after the follower has placed the object, so no trail from its former place remains.
    if (trail) trail->Clear();
}

void Victim::GetRandom() {
    if (closetoolTF || !closetool) return;
    int step = victimView && victimView->VictimInfo ? victimView->VictimInfo->GetShowStep() : 1;
    // A step below 1 counts as 1; with a step of 3 the call is Range(1, 4).
    toiType = Dice().Range(1, std::max(step, 1) + 1);
    auto& pool = InstantiateMgr::Instance();
    closetoolTF = pool.GetFromObjectPool("Toilet", NumberedName("closestool_", toiType));
    engine::Transform* seat = nullptr;
    toiAnim = nullptr;
    if (closetoolTF) {
        closetoolTF->transform().SetParent(&closetool->transform(), false);
        closetoolTF->transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
        closetoolTF->transform().SetLocalPosition(glm::vec3(0.0f));
        closetoolTF->transform().SetLocalScale(glm::vec3(1.0f));
        closetoolTF->SetActive(true);
        // Only toilet 5 is searched for an animator and a sphere collider. If the collider is
        // found, its transform carries the chicken; otherwise the chicken stays directly under
        // closetool.
        if (toiType == 5) {
            toiAnim = closetoolTF->GetComponent<engine::Animator>();
            if (auto* c = closetoolTF->GetComponentInChildren<engine::SphereCollider>(true))
                seat = &c->transform();
        }
    }
    chicken = pool.GetFromObjectPool("Chicken", NumberedName("chicken_", Dice().Range(1, chickenNum + 1)));
    if (chicken) {
        chicken->transform().SetParent(&closetool->transform(), false);
        chicken->transform().SetLocalPosition(glm::vec3(0.0f));
        chicken->transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
        preName = chicken->name();
        // The animations address the rider by these names.
        if (seat) {
            chicken->transform().SetParent(seat, false);
            chicken->SetName(WALKCHICKEN);
            if (toiAnim) toiAnim->Rebind();
            chicken->transform().SetLocalPosition(toiPos);
            chicken->transform().SetLocalEulerAngles(toiRot);
        } else {
            chicken->SetName(CHICKENNAME);
        }
        chicken->SetActive(true);
    }
    if (anim) {
        // Rebound once the new models are attached and named. The speed is set back to 1 because a
        // fatal hit leaves it at 0.
        anim->Rebind();
        anim->SetSpeed(1.0f);
    }
}

// Each pointer is nulled as its model goes back, so calling this again, as ClearData does after
// Die, returns nothing twice.
void Victim::Recovery() {
    auto& pool = InstantiateMgr::Instance();
    if (closetoolTF) {
        pool.RecoveryObject(closetoolTF);
        closetoolTF = nullptr;
    }
    toiAnim = nullptr;
    if (chicken) {
        // The pool files objects by their own name.
        chicken->SetName(preName);
        pool.RecoveryObject(chicken);
        chicken = nullptr;
    }
}

void Victim::FaceBarToCamera() {
    if (!hpRoot) return;
    // Upright to the camera, whatever way the victim runs.
    if (auto* cam = engine::Camera::main()) {
        hpRoot->transform().SetRotation(cam->transform().rotation());
    } else {
        hpRoot->transform().SetEulerAngles({35, 150, 0});
    }
}

void Victim::Update() {
    Update(engine::Engine::Current().poses().pictureDue());
}

void Victim::Update(bool pictureDue) {
    if (!go || !go->activeSelf()) return;
    double p = spfollow ? spfollow->percent() : 0.0;
    // A run goes from 1 down to 0. Only a victim once seen above about 0.95 can finish at 0, so a
    // percent of 0 before that, or from a missing follower, does not remove it.
    if (!isStart && p > 0.949999988079071) isStart = true;
    if (isStart && p == 0.0) {
        ClearData();
        return;
    }
    // A hidden bar is not drawn; it is turned as it shows (FreshHP). In a run that draws only at
    // its end, only the frame that may be drawn turns it.
    if (pictureDue && hpRoot && hpRoot->activeInHierarchy()) FaceBarToCamera();
}

void Victim::FreshHP() {
    // With 18 of 24 points left the share is 0.75 and the bar's x scale 0.375. A startHP of 0
    // gives 0 instead of a division by zero.
    float share = startHP > 0 ? HP / startHP : 0.0f;
    if (spriteHp) spriteHp->transform().SetLocalScale({std::max(share * maxHp, 0.0f), 2.0f, 1.0f});
    if (!hpRoot) return;
    // The bar is hidden at full health as well as at zero.
    bool show = HP > 0 && HP < startHP;
    if (show && !hpRoot->activeSelf()) FaceBarToCamera();
    hpRoot->SetActive(show);
}

void Victim::Hit(engine::Transform* monster, float damage) {
    if (std::find(monsterList.begin(), monsterList.end(), monster) != monsterList.end()) return;
    monsterList.push_back(monster);
    HP -= damage;
    if (HP > 0) {
        FreshHP();
        if (hitFX) {
            hitFX->Stop();
            hitFX->Play();
        }
        HitAnim();
        return;
    }
    HP = 0;
    // Sent before Die, which gives the chicken back and nulls the pointer.
    if (chicken) Send::SendMsg(SendType::GetFX, FXType::Die, &chicken->transform());
    Send::SendMsg(SendType::GetFX, FXType::DieBlood, Trans);
    Die();
    if (hpRoot) hpRoot->SetActive(false);
    if (anim) {
        anim->SetSpeed(0.0f);
        anim->Rebind();
    }
}

void Victim::HitAnim() {
    float m = FactoryMgr::Instance().GetBoostSpeedMul();
    // A boost factor of 2 makes each step 0.05 s and the whole bounce 0.15 s; a factor of 0 or
    // less counts as 1.
    float t = scaleTime / (m > 0 ? m : 1.0f);
    // Two bounces at once would both write the scale. The new one ends at 1 wherever the old one
    // stopped.
    if (bounce_) bounce_->Kill();
    auto seq = engine::Tweens::NewSequence();
    seq->Append(engine::Tweens::Scale(*Trans, maxScale, t));
    seq->Append(engine::Tweens::Scale(*Trans, minScale, t));
    seq->Append(engine::Tweens::Scale(*Trans, glm::vec3(1.0f), t));
    seq->SetTarget(go);
    bounce_ = seq;
}

void Victim::Die() {
    // A repeated call neither counts the achievement again nor restarts the delay.
    if (isDie) return;
    Send::SendMsg(SendType::AddAchievement, AchievementType::Product, 1, 1);
    Recovery();
    isDie = true;
    // The victim stops where it died, and its object stays active through the delay so that the
    // effect under it can play.
    if (spfollow) spfollow->followSpeed = 0;
    if (shadow) shadow->SetActive(false);
    if (dieFX) dieFX->Play();
    if (deadDelay_) deadDelay_->Kill();
    // Killed by ClearData: a victim removed meanwhile (its line cleared) is left alone, even if its
    // object already serves a new victim.
    deadDelay_ = engine::Tweens::Delay(kDeadDelay, [this] {
        // Let go of first, so that ClearData does not kill the delay whose callback is still
        // running.
        deadDelay_.reset();
        ClearData();
    });
}

void Victim::ClearData() {
    isStart = false;
    isDie = true;
    if (deadDelay_) {
        deadDelay_->Kill();
        deadDelay_.reset();
    }
    if (bounce_) {
        bounce_->Kill();
        bounce_.reset();
    }
    Recovery();
    // The next run may draw another toiType and switches on the effect for that number.
    if (dieFX) dieFX->gameObject().SetActive(false);
    // Hidden before the view returns it to the pool, because VictimView::CreateVictim rejects an
    // object that is still active.
    if (go) go->SetActive(false);
    monsterList.clear();
    speedSub_.reset();
    // Last: the view may let go of this victim here.
    if (victimView) victimView->OnVictimFinish(this);
}

// The state is read from FactoryMgr and not from the payload, so SetData can call this with an
// empty one.
void Victim::OnSpeedBoostOpen(const Payload& /*payload*/) {
    bool open = FactoryMgr::Instance().BoostOpen;
    // The follower applies the speed boost, not the victim. Without one its factor is 1, as the
    // follower's own without a multiplier, so it is asked only while the boost runs.
    if (spfollow) {
        // A function, not a number, so the follower can get the current factor whenever it asks.
        if (open)
            spfollow->speedMultiplier = [] { return FactoryMgr::Instance().GetBoostSpeedMul(); };
        else
            spfollow->speedMultiplier = nullptr;
    }
    if (trail) trail->gameObject().SetActive(open);
    if (toiAnim && toiType == 5) toiAnim->SetSpeed(FactoryMgr::Instance().GetBoostSpeedMul());
}
