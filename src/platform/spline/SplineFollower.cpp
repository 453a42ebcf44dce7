#include "platform/spline/SplineFollower.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstring>

#include "platform/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/spline/Spline.h"

namespace engine {

namespace {

template <class T>
bool BitsEqual(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

void SplineFollower::Load(const nlohmann::json& props) {
    splinePath_ = props.value("spline", "");
    followSpeed = props.value("followSpeed", followSpeed);
    std::string dir = props.value("direction", "forward");
    if (dir != "forward" && dir != "backward")
        Log::Error("SplineFollower direction is forward or backward, not " + dir);
    // An unknown direction is logged and then treated as forward.
    direction = dir == "backward" ? Direction::Backward : Direction::Forward;
    followMode = props.value("followMode", "uniform") == "none" ? FollowMode::None : FollowMode::Uniform;
    startPosition = std::clamp(props.value("startPosition", 0.0), 0.0, 1.0);
    follow = props.value("follow", follow);
    applyRotation = props.value("applyRotation", applyRotation);
    if (auto it = props.find("offset"); it != props.end() && it->is_array() && it->size() == 2)
        offset = {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

void SplineFollower::Start() {
    // A spline set in code before Start wins over the loaded path, and an empty path is no error.
    if (spline_ || splinePath_.empty()) return;
    // a scene path, or a path below one of this object's ancestors (templates are cloned)
    GameObject* found = gameObject().scene().Find(splinePath_);
    // The nearest ancestor is tried first, and the climb ends at the first match.
    for (GameObject* a = gameObject().parent(); !found && a; a = a->parent()) found = a->Find(splinePath_);
    Spline* s = found ? found->GetComponent<Spline>() : nullptr;
    if (!s) {
        Log::Error("SplineFollower on " + gameObject().name() + ": no spline at " + splinePath_);
        return;
    }
    SetSpline(s);
}

void SplineFollower::SetSpline(Spline* spline) {
    // Null detaches the follower and leaves the object where it is. The old segment_ can stay,
    // since the new spline checks it before use.
    spline_ = spline;
    percent_ = startPosition;
    if (spline_) ApplyPosition();
}

void SplineFollower::SetDistance(float distance) {
    if (!spline_) return;
    percent_ = spline_->DistanceToPercent(distance);
    ApplyPosition();
}

void SplineFollower::SetPercent(double percent) {
    // Kept even without a spline, but a later SetSpline replaces it with startPosition.
    percent_ = std::clamp(percent, 0.0, 1.0);
    if (spline_) ApplyPosition();
}

float SplineFollower::distance() const {
    return spline_ ? static_cast<float>(percent_ * static_cast<double>(spline_->length())) : 0.0f;
}

void SplineFollower::Update() {
    // follow and followMode are tested only here, so a direct Advance moves the object regardless
    // of them.
    if (follow && followMode == FollowMode::Uniform) Advance(Engine::Current().time().deltaTime());
}

void SplineFollower::Advance(float dt) {
    if (!spline_) return;
    float len = spline_->length();
    if (len <= 0) return;
    float mul = speedMultiplier ? speedMultiplier() : 1.0f;
    double step = static_cast<double>(dt) * followSpeed * mul / len;
    double next = std::clamp(percent_ + (direction == Direction::Forward ? step : -step), 0.0, 1.0);
    if (!BitsEqual(next, percent_)) {
        percent_ = next;
        ApplyPosition();
        return;
    }
    // standing still (at an end, or with no speed)
    if (AtRest()) return;
    ApplyPosition();
    Remember();
}

void SplineFollower::Remember() {
    const Transform& t = transform();
    rest_.percent = percent_;
    rest_.spline = spline_;
    rest_.table = spline_->tableVersion();
    rest_.direction = direction;
    rest_.offset = offset;
    rest_.applyRotation = applyRotation;
    rest_.local = t.localPosition();
    rest_.turn = t.localRotation();
    rest_.parentings = t.parentings();
    const GameObject* p = gameObject().parent();
    rest_.hasParent = p != nullptr;
    if (p) {
        rest_.parentInverse = p->transform().worldToLocalMatrix();
        if (applyRotation) rest_.parentRotation = p->transform().rotation();
        rest_.parentVersion = p->transform().worldVersion();
    }
    rest_.known = true;
}

bool SplineFollower::AtRest() const {
    // Placing writes the parent's inverse times the spline's point, and the parent's inverse
    // rotation times the facing, both made from the values compared here.
    if (!rest_.known || rest_.spline != spline_ || !BitsEqual(rest_.percent, percent_) ||
        rest_.direction != direction || !BitsEqual(rest_.offset, offset) ||
        rest_.applyRotation != applyRotation)
        return false;
    if (spline_->tableVersion() != rest_.table) return false;
    const Transform& t = transform();
    if (!BitsEqual(t.localPosition(), rest_.local) || !BitsEqual(t.localRotation(), rest_.turn)) return false;
    const GameObject* p = gameObject().parent();
    if ((p != nullptr) != rest_.hasParent) return false;
    if (!p) return true;
    // The same parent (this one was not given another since) at the same world version: its
    // matrix and rotation were not made again since (a turn marks both).
    if (t.parentings() == rest_.parentings && p->transform().worldVersion() == rest_.parentVersion)
        return true;
    if (!BitsEqual(p->transform().worldToLocalMatrix(), rest_.parentInverse)) return false;
    return !applyRotation || BitsEqual(p->transform().rotation(), rest_.parentRotation);
}

void SplineFollower::ApplyPosition() {
    if (!spline_) return;
    rest_.known = false;
    Spline::Sample s = spline_->Evaluate(percent_, segment_);
    glm::vec3 up(0, 1, 0);
    // The sideways axis and the facing come from the tangent and direction alone: the spline
    // keeps them by stretch, so a follower works them out only where no one has before.
    bool backward = direction == Direction::Backward;
    const Spline::Facing& turn = spline_->sampled() ? spline_->FacingAt(segment_, backward)
                                                    : (shortFacing_ = Spline::FacingOf(s.forward, backward));
    transform().SetPosition(s.position + turn.right * offset.x + up * offset.y);
    if (applyRotation) transform().SetRotation(turn.look);
}

}  // namespace engine
