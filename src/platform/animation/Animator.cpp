#include "platform/animation/Animator.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "platform/Engine.h"
#include "platform/log/Log.h"
#include "platform/render3d/Color.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace engine {

namespace {

Tintable* TintOf(GameObject& go) {
    for (auto& c : go.components())
        if (auto* t = dynamic_cast<Tintable*>(c.get())) return t;
    return nullptr;
}

glm::vec4 Read(GameObject& go, AnimationClip::Property p) {
    using P = AnimationClip::Property;
    switch (p) {
        case P::Position:
            return glm::vec4(go.transform().localPosition(), 0);
        case P::Rotation:
            return glm::vec4(go.transform().localEulerAngles(), 0);
        case P::Scale:
            return glm::vec4(go.transform().localScale(), 0);
        case P::Color: {
            Tintable* t = TintOf(go);
            return t ? t->color() : glm::vec4(1.0f);
        }
        case P::Active:
            return glm::vec4(go.activeSelf() ? 1.0f : 0.0f);
    }
    return glm::vec4(0.0f);
}

void Write(GameObject& go, AnimationClip::Property p, const glm::vec4& v) {
    using P = AnimationClip::Property;
    switch (p) {
        case P::Position:
            go.transform().SetLocalPosition(glm::vec3(v));
            break;
        case P::Rotation:
            go.transform().SetLocalEulerAngles(glm::vec3(v));
            break;
        case P::Scale:
            go.transform().SetLocalScale(glm::vec3(v));
            break;
        case P::Color:
            if (Tintable* t = TintOf(go)) t->SetColor(v);
            break;
        case P::Active:
            go.SetActive(v.x > 0.5f);
            break;
    }
}

}  // namespace

void Animator::Load(const nlohmann::json& props) {
    controllerPath_ = props.value("controller", "");
    speed_ = props.value("speed", 1.0f);
}

void Animator::Awake() {
    if (controllerPath_.empty() || controller_) return;
    std::string error;
    auto c = AnimatorController::Load(Engine::Current().resources(), controllerPath_, error);
    if (!c) Log::Error("Animator on " + gameObject().name() + ": " + error);
    SetController(std::move(c));
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    defaults_.clear();
    bindings_.clear();
    StartLayers();
}

void Animator::StartLayers() {
    params_.clear();
    layers_.clear();
    if (!controller_) return;
    for (const auto& p : controller_->parameters())
        params_.push_back(p.type == AnimatorController::ParamType::Bool && p.defaultValue);
    for (const auto& l : controller_->layers()) layers_.push_back({l.defaultState, 0.0f});
}

void Animator::SetTrigger(std::string_view name) {
    int i = controller_ ? controller_->FindParameter(name) : -1;
    if (i < 0) {
        Log::Warning("Animator on " + gameObject().name() + " has no parameter " + std::string(name));
        return;
    }
    params_[static_cast<std::size_t>(i)] = true;
}

void Animator::ResetTrigger(std::string_view name) {
    int i = controller_ ? controller_->FindParameter(name) : -1;
    if (i >= 0) params_[static_cast<std::size_t>(i)] = false;
}

void Animator::SetBool(std::string_view name, bool value) {
    int i = controller_ ? controller_->FindParameter(name) : -1;
    if (i < 0) {
        Log::Warning("Animator on " + gameObject().name() + " has no parameter " + std::string(name));
        return;
    }
    params_[static_cast<std::size_t>(i)] = value;
}

bool Animator::GetBool(std::string_view name) const {
    int i = controller_ ? controller_->FindParameter(name) : -1;
    return i >= 0 && params_[static_cast<std::size_t>(i)];
}

const std::string& Animator::GetCurrentStateName(int layer) const {
    static const std::string none;
    if (!controller_ || layer < 0 || layer >= static_cast<int>(layers_.size())) return none;
    const auto& l = controller_->layers()[static_cast<std::size_t>(layer)];
    return l.states[static_cast<std::size_t>(layers_[static_cast<std::size_t>(layer)].state)].name;
}

float Animator::GetNormalizedTime(int layer) const {
    if (!controller_ || layer < 0 || layer >= static_cast<int>(layers_.size())) return 0;
    const auto& ls = layers_[static_cast<std::size_t>(layer)];
    const auto& st =
        controller_->layers()[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(ls.state)];
    if (st.clip < 0) return 0;
    return ls.time / controller_->clips()[static_cast<std::size_t>(st.clip)].length;
}

float Animator::GetClipLength(std::string_view clipName) const {
    if (!controller_) return 0;
    float sum = 0;
    for (const auto& c : controller_->clips())
        if (clipName.empty() || c.name == clipName) sum += c.length;
    return sum;
}

void Animator::Rebind() {
    for (const auto& d : defaults_) {
        GameObject* go = gameObject().Find(d.path);
        if (go == d.target) Write(*go, d.property, d.value);
    }
    defaults_.clear();
    bindings_.clear();
    StartLayers();
}

void Animator::RestoreUnanimated(const AnimatorController::State& state) {
    const AnimationClip* clip =
        state.clip >= 0 ? &controller_->clips()[static_cast<std::size_t>(state.clip)] : nullptr;
    for (const auto& d : defaults_) {
        bool animated = false;
        if (clip)
            for (const auto& c : clip->curves)
                if (c.property == d.property && c.path == d.path) animated = true;
        if (animated) continue;
        GameObject* go = gameObject().Find(d.path);
        if (go == d.target) Write(*go, d.property, d.value);
    }
}

void Animator::RememberDefault(const std::string& path, AnimationClip::Property p, const void* target,
                               glm::vec4 value) {
    for (const auto& d : defaults_)
        if (d.property == p && d.path == path && d.target == target) return;
    defaults_.push_back({path, p, target, value});
}

bool Animator::ConditionsHold(const AnimatorController::Transition& t) const {
    for (const auto& c : t.conditions) {
        const auto& p = controller_->parameters()[static_cast<std::size_t>(c.param)];
        bool v = params_[static_cast<std::size_t>(c.param)];
        if (p.type == AnimatorController::ParamType::Trigger ? !v : v != c.value) return false;
    }
    return true;
}

std::vector<Animator::Binding>& Animator::BindingsOf(const AnimationClip& clip) {
    const auto& clips = controller_->clips();
    std::uint64_t revision = gameObject().scene().structureRevision();
    if (revision != boundRevision_ || bindings_.size() != clips.size()) {
        bindings_.assign(clips.size(), {});
        boundRevision_ = revision;
    }
    auto& list = bindings_[static_cast<std::size_t>(&clip - clips.data())];
    if (list.empty() && !clip.curves.empty()) {
        list.resize(clip.curves.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            list[i].target = gameObject().Find(clip.curves[i].path);
            if (list[i].target) list[i].tint = TintOf(*list[i].target);
        }
    }
    return list;
}

void Animator::Apply(const AnimationClip& clip, float time) {
    for (std::size_t i = 0; i < clip.curves.size(); ++i) {
        const auto& curve = clip.curves[i];
        // fetched per curve: a write (an active key waking components) may change the scene
        Binding& b = BindingsOf(clip)[i];
        GameObject* go = b.target;
        if (!go) continue;
        if (curve.property == AnimationClip::Property::Color && !b.tint) continue;
        if (!b.remembered) {
            RememberDefault(curve.path, curve.property, go, Read(*go, curve.property));
            b.remembered = true;
        }
        Write(*go, curve.property, curve.Sample(time));
    }
}

void Animator::LateUpdate() {
    Step(Engine::Current().time().deltaTime());
}

void Animator::Step(float dt) {
    if (!controller_) return;
    events_.clear();
    for (std::size_t li = 0; li < layers_.size(); ++li) {
        const auto& layer = controller_->layers()[li];
        LayerState& ls = layers_[li];
        // one transition per frame, in the order the asset lists them
        for (const auto& t : layer.transitions) {
            if (t.from != -1 && t.from != ls.state) continue;
            if (t.from == -1 && t.to == ls.state && t.conditions.empty()) continue;
            if (t.exitTime) {
                const auto& st = layer.states[static_cast<std::size_t>(ls.state)];
                float len =
                    st.clip >= 0 ? controller_->clips()[static_cast<std::size_t>(st.clip)].length : 1.0f;
                if (ls.time / len < *t.exitTime) continue;
            }
            if (!ConditionsHold(t)) continue;
            for (const auto& c : t.conditions)
                if (controller_->parameters()[static_cast<std::size_t>(c.param)].type ==
                    AnimatorController::ParamType::Trigger)
                    params_[static_cast<std::size_t>(c.param)] = false;
            ls.state = t.to;
            ls.time = 0;
            RestoreUnanimated(layer.states[static_cast<std::size_t>(ls.state)]);
            break;
        }
        const auto& st = layer.states[static_cast<std::size_t>(ls.state)];
        float t0 = ls.time;
        float t1 = t0 + dt * speed_ * st.speed;
        if (t1 < t0) t1 = t0;  // no backward play
        ls.time = t1;
        if (st.clip < 0) continue;
        const AnimationClip& clip = controller_->clips()[static_cast<std::size_t>(st.clip)];
        // events in [t0, t1), over every loop the step covers
        if (t1 > t0) {
            long k0 = clip.loop ? static_cast<long>(std::floor(t0 / clip.length)) : 0;
            long k1 = clip.loop ? static_cast<long>(std::floor(t1 / clip.length)) : 0;
            if (k1 - k0 > 64) k0 = k1 - 64;
            for (long k = k0; k <= k1; ++k)
                for (const auto& e : clip.events) {
                    float at = static_cast<float>(k) * clip.length + e.time;
                    if (at >= t0 && at < t1) events_.push_back(&e.function);
                }
        }
        float local = clip.loop ? std::fmod(t1, clip.length) : std::min(t1, clip.length);
        Apply(clip, local);
    }
    // after the layers: a receiver may rebind or change this animator
    auto keep = controller_;
    const MethodRegistry& methods = gameObject().scene().registry().methods();
    for (std::size_t i = 0; i < events_.size(); ++i) {
        const std::string* f = events_[i];
        if (!methods.Invoke(gameObject(), *f) && missingReceivers_.insert(*f).second)
            Log::Error("Animation event " + *f + " has no receiver on " + gameObject().name());
    }
}

}  // namespace engine
