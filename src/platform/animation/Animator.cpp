/*
 * Plays a controller's clips on the animator's object and the objects below it. LateUpdate calls
 * Step, which tries Coast first: while no transition, event or binding change can come up, it only
 * moves layer times and writes the curves that cannot wait. Otherwise FullStep fires transitions,
 * advances the layers, applies curves through cached bindings and invokes events last. Curves that
 * change only the picture may wait as bits in a layer's `deferred` mask, with the animator in the
 * PoseDeferral queue, until ApplyPendingPose samples them. Cached work is checked against the
 * scene's structure revision, `paramsVersion_` and the watched objects' active state.
 */
#include "platform/animation/Animator.h"

#include <nlohmann/json.hpp>

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <cstring>
#include <limits>
#include <typeinfo>

#include "platform/Engine.h"
#include "platform/animation/PoseDeferral.h"
#include "platform/log/Log.h"
#include "platform/render3d/Color.h"
#include "platform/render3d/MeshRenderer.h"
#include "platform/render3d/Text3D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace engine {

namespace {

// The first tintable component in list order, or null. It casts component by component, so Bind
// keeps the answer in the binding instead of asking at each write.
Tintable* TintOf(GameObject& go) {
    for (auto& c : go.components())
        if (auto* t = dynamic_cast<Tintable*>(c.get())) return t;
    return nullptr;
}

// Gives a value in the layout Write takes, so a default read here can later be written back as it
// is.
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

void Write(GameObject& go, AnimationClip::Property p, const glm::vec4& v, Tintable* tint) {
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
            if (tint) tint->SetColor(v);
            break;
        case P::Active:
            // Active keys are 0 or 1, and the threshold also gives a value in between a definite
            // answer.
            go.SetActive(v.x > 0.5f);
            break;
    }
}

// For restoring defaults, where no binding with a looked-up tint is at hand.
void Write(GameObject& go, AnimationClip::Property p, const glm::vec4& v) {
    Write(go, p, v, TintOf(go));
}

// What a transform or colour curve's target holds, as bits to compare with what a write left.
glm::vec4 Held(GameObject& go, AnimationClip::Property p, Tintable* tint) {
    using P = AnimationClip::Property;
    switch (p) {
        case P::Position:
            return glm::vec4(go.transform().localPosition(), 0);
        // The quaternion itself, not the Euler angles Read gives: the compare is about what the
        // transform stores, whatever angles describe it.
        case P::Rotation: {
            const glm::quat& q = go.transform().localRotation();
            return {q.x, q.y, q.z, q.w};
        }
        case P::Scale:
            return glm::vec4(go.transform().localScale(), 0);
        case P::Color:
            return tint ? tint->color() : glm::vec4(0.0f);
        case P::Active:
            break;
    }
    return glm::vec4(0.0f);
}

// Unlike ==, this tells 0.0 from -0.0 and finds a NaN equal to itself when the bits match, so a
// write is skipped only when the bits are identical.
bool SameBits(const glm::vec4& a, const glm::vec4& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// By the address of the type's info, which one program holds once per class: cheap, and a
// copy elsewhere (a shared library) could only make a curve count as one that plays.
bool IsUi(const Component& c) {
    const std::type_info* t = &typeid(c);
    return t == &typeid(RectTransform) || t == &typeid(Canvas);
}

bool UiObject(const GameObject& go) {
    for (const auto& c : go.components())
        if (IsUi(*c)) return true;
    return false;
}

// A list of exact classes: any other component, even one derived from these, makes the answer no.
// An object without components passes.
bool OwnComponentsDraw(const GameObject& go) {
    for (const auto& c : go.components()) {
        const Component& component = *c;
        const std::type_info* t = &typeid(component);
        if (t != &typeid(MeshRenderer) && t != &typeid(Text3D) && t != &typeid(Animator)) return false;
    }
    return true;
}

// Whether the object and everything below it only draw: moving them moves nothing that plays.
bool OnlyDraws(const GameObject& go) {
    // Ignores whether objects are on or off, so a yes holds however they are switched.
    if (!OwnComponentsDraw(go)) return false;
    for (const auto& child : go.children())
        if (!OnlyDraws(*child)) return false;
    return true;
}

// The same as things stand: a switched-off child plays nothing while it stays off. `watch` gets
// the objects below `go` whose being off or on the answer rests on, with what they are now.
bool OnlyDrawsNow(const GameObject& go, std::vector<std::pair<GameObject*, bool>>& watch, bool top) {
    if (!OwnComponentsDraw(go)) {
        if (!top) watch.push_back({const_cast<GameObject*>(&go), true});  // switched off, it would only draw
        return false;
    }
    for (const auto& child : go.children()) {
        if (!child->activeSelf()) {
            // The yes rests on this child staying off, because something in it would play once it
            // is on. A child that only draws either way needs no watch.
            if (!OnlyDraws(*child)) watch.push_back({child.get(), false});
            continue;
        }
        // One no decides for the whole tree. Entries already in `watch` stay, which can at worst
        // cause a rebind that changes nothing.
        if (!OnlyDrawsNow(*child, watch, false)) return false;
    }
    return true;
}

}  // namespace

Animator::~Animator() {
    LeaveQueue();
}

bool Animator::Watching(const ClipBindings& cb) {
    for (const auto& [go, on] : cb.watch)
        if (go->activeSelf() != on) return false;
    return true;
}

inline Animator::ClipBindings& Animator::BindingsOf(std::size_t clip) {
    ClipBindings& cb = bindings_[clip];
    // The revision is compared before Watching, which follows raw pointers: they are good only
    // while the structure they were taken from stands.
    if (cb.bound && scene_ && cb.revision == scene_->structureRevision() && Watching(cb)) return cb;
    return Rebound(clip);
}

// The slow path of BindingsOf. With a binding made at revision 10 and the scene now at 14, a stamp
// of 9 above this object means the changes were elsewhere, so the binding just takes 14; a stamp
// of 12 makes Bind resolve the paths again. A watched object switched on or off also leads to
// Bind, even at an equal revision.
Animator::ClipBindings& Animator::Rebound(std::size_t clip) {
    ClipBindings& cb = bindings_[clip];
    scene_ = &gameObject().scene();
    std::uint64_t revision = scene_->structureRevision();
    // pooled objects come and go elsewhere all the time: only a change this animator can see rebinds
    if (cb.bound && cb.revision != revision && Scene::StructureStampAbove(gameObject()) <= cb.revision)
        cb.revision = revision;
    // (the watched objects are still there while the revision stands)
    if (!cb.bound || cb.revision != revision || !Watching(cb)) Bind(controller_->clips()[clip], cb, revision);
    return cb;
}

void Animator::Load(const nlohmann::json& props) {
    controllerPath_ = props.value("controller", "");
    speed_ = props.value("speed", 1.0f);
    // When false, PictureOnly refuses each curve, so all are written within the step.
    deferPose_ = props.value("deferPose", true);
}

void Animator::OnDisable() {
    // a sleeping animator's pose stands as its last step left it
    if (!gameObject().destroyed()) ApplyPendingPose();
}

void Animator::OnDestroy() {
    if (!gameObject().destroyed()) ApplyPendingPose();  // only the component goes
    // For a destroyed object the waiting pose is dropped and only the queue entry goes. After
    // ApplyPendingPose this finds `queue_` null and does nothing.
    LeaveQueue();
}

// Leaves the layers' `deferred` masks alone: a caller that goes on using the animator must have
// applied or cleared them.
void Animator::LeaveQueue() {
    if (!queue_) return;
    queue_->Remove(*this);
    queue_ = nullptr;
    coasting_ = false;  // a coast keeps the queue as the full step left it
}

// Writes the curves that waited, sampled at each layer's present time rather than at the time they
// began to wait, so ten deferred steps cost one sampling. Layers go in step order, so where two
// waiting curves drive the same property the later layer wins.
void Animator::ApplyPendingPose() {
    if (!queue_) return;
    // Leaving first clears `queue_`, so a nested call returns at once. It also ends coasting, so
    // the next step is a full one, which can queue the animator again.
    LeaveQueue();
    if (!controller_) return;
    for (std::size_t li = 0; li < layers_.size(); ++li) {
        LayerState& ls = layers_[li];
        if (!ls.deferred) continue;
        // The mask's bits are curve indices of this state's clip, so the state must not change
        // while curves wait; FullStep applies them before it sets a new one.
        const auto& st = controller_->layers()[li].states[static_cast<std::size_t>(ls.state)];
        if (st.clip >= 0) {
            const AnimationClip& clip = controller_->clips()[static_cast<std::size_t>(st.clip)];
            Apply(clip, BindingsOf(static_cast<std::size_t>(st.clip)), ClipTime(clip, ls, ls.time),
                  Pass::PictureOnly, ls.deferred);
        }
        ls.deferred = 0;
    }
}

// A controller already set by SetController is kept. If loading fails, the null controller leaves
// no layers and FullStep returns early.
void Animator::Awake() {
    if (controllerPath_.empty() || controller_) return;
    std::string error;
    Engine& engine = Engine::Current();
    auto c = engine.controllers().Get(engine.resources(), controllerPath_, error);
    if (!c) Log::Error("Animator on " + gameObject().name() + ": " + error);
    SetController(std::move(c));
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    ApplyPendingPose();  // the old clips' pose, as their last step would have left it
    controller_ = std::move(controller);
    // The old defaults are dropped, not written back: what the objects hold when a new clip first
    // reaches them becomes the new default.
    defaults_.clear();
    bindings_.assign(controller_ ? controller_->clips().size() : 0, {});
    StartLayers();
}

// The new version makes each layer's plan stale, and the next step must be a full one to make new
// plans and test the transitions.
void Animator::ParamsChanged() {
    ++paramsVersion_;
    coasting_ = false;
}

// Ending the coast through ParamsChanged matters here, as `coastLayer_` points into `layers_`,
// which is about to be cleared. Bools take their default, triggers start unset.
void Animator::StartLayers() {
    ParamsChanged();
    params_.clear();
    layers_.clear();
    if (!controller_) return;
    for (const auto& p : controller_->parameters())
        params_.push_back(p.type == AnimatorController::ParamType::Bool && p.defaultValue ? 1 : 0);
    for (const auto& l : controller_->layers()) layers_.push_back({l.defaultState, 0.0f});
}

// The trigger stays set over any number of steps until a transition conditioned on it fires or
// ResetTrigger clears it.
void Animator::SetTrigger(std::string_view name) {
    int i = controller_ ? controller_->FindParameter(name) : -1;
    if (i < 0) {
        Log::Warning("Animator on " + gameObject().name() + " has no parameter " + std::string(name));
        return;
    }
    params_[static_cast<std::size_t>(i)] = 1;
    ParamsChanged();
}

void Animator::ResetTrigger(std::string_view name) {
    int i = controller_ ? controller_->FindParameter(name) : -1;
    if (i >= 0) params_[static_cast<std::size_t>(i)] = 0;
    ParamsChanged();
}

void Animator::SetBool(std::string_view name, bool value) {
    int i = controller_ ? controller_->FindParameter(name) : -1;
    if (i < 0) {
        Log::Warning("Animator on " + gameObject().name() + " has no parameter " + std::string(name));
        return;
    }
    params_[static_cast<std::size_t>(i)] = value ? 1 : 0;
    ParamsChanged();
}

// Also answers for a trigger, which reads true while it is set and not yet used. An unknown name
// reads false without a warning.
bool Animator::GetBool(std::string_view name) const {
    int i = controller_ ? controller_->FindParameter(name) : -1;
    return i >= 0 && params_[static_cast<std::size_t>(i)] != 0;
}

// The reference points into the controller, so it lasts no longer than the controller does.
// Without a controller, or for a layer out of range, it is an empty string.
const std::string& Animator::GetCurrentStateName(int layer) const {
    static const std::string none;
    if (!controller_ || layer < 0 || layer >= static_cast<int>(layers_.size())) return none;
    const auto& l = controller_->layers()[static_cast<std::size_t>(layer)];
    return l.states[static_cast<std::size_t>(layers_[static_cast<std::size_t>(layer)].state)].name;
}

// Counts loops instead of wrapping: 5 seconds into a looping clip of length 2 gives 2.5. A state
// without a clip gives 0.
float Animator::GetNormalizedTime(int layer) const {
    if (!controller_ || layer < 0 || layer >= static_cast<int>(layers_.size())) return 0;
    const auto& ls = layers_[static_cast<std::size_t>(layer)];
    const auto& st =
        controller_->layers()[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(ls.state)];
    if (st.clip < 0) return 0;
    return ls.time / controller_->clips()[static_cast<std::size_t>(st.clip)].length;
}

// Adds up every clip of that name, or all clips for an empty name: two called the same with
// lengths 1.0 and 0.5 give 1.5. Playback speeds are not counted.
float Animator::GetClipLength(std::string_view clipName) const {
    if (!controller_) return 0;
    float sum = 0;
    for (const auto& c : controller_->clips())
        if (clipName.empty() || c.name == clipName) sum += c.length;
    return sum;
}

void Animator::Rebind() {
    // what waits is overwritten by the defaults below (or its target is gone)
    for (auto& ls : layers_) ls.deferred = 0;
    LeaveQueue();
    for (const auto& d : defaults_) {
        GameObject* go = gameObject().Find(d.path);
        // The remembered target is only compared, never followed, since it may be gone. Remembered
        // targets are not null, so a path that finds nothing matches none.
        if (go == d.target) Write(*go, d.property, d.value);
    }
    defaults_.clear();
    bindings_.assign(controller_ ? controller_->clips().size() : 0, {});
    StartLayers();
}

// Puts back what earlier clips changed and the new state's clip does not key, so that it doesn't
// stay at its last animated value. If one clip turned "Arm" and the next keys only its position,
// the rotation returns to its default. A state without a clip gets every default back.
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

// The first value stays. When a second clip reaches the same property, the object may already hold
// an animated value, which must not replace the default.
void Animator::RememberDefault(const std::string& path, AnimationClip::Property p, const void* target,
                               glm::vec4 value) {
    for (const auto& d : defaults_)
        if (d.property == p && d.path == path && d.target == target) return;
    defaults_.push_back({path, p, target, value});
}

// All conditions must hold, so an empty list does. A trigger condition only asks that the trigger
// is set and ignores `c.value`; a bool must equal it.
bool Animator::ConditionsHold(const AnimatorController::Transition& t) const {
    for (const auto& c : t.conditions) {
        const auto& p = controller_->parameters()[static_cast<std::size_t>(c.param)];
        bool v = params_[static_cast<std::size_t>(c.param)] != 0;
        if (p.type == AnimatorController::ParamType::Trigger ? !v : v != c.value) return false;
    }
    return true;
}

// Gathers what stepping needs from the current state, good until the state or `paramsVersion_`
// changes. `planNow` says a transition without exit time may fire, `planExit` is the least exit
// time among those whose conditions hold: with exits at 0.5 and 0.9 and only the second's
// conditions met, it is 0.9.
void Animator::Plan(const AnimatorController::Layer& layer, LayerState& ls) const {
    const auto& st = layer.states[static_cast<std::size_t>(ls.state)];
    ls.planParams = paramsVersion_;
    ls.planState = ls.state;
    ls.planNow = false;
    ls.planClip = st.clip >= 0 ? &controller_->clips()[static_cast<std::size_t>(st.clip)] : nullptr;
    ls.planClipIndex = st.clip >= 0 ? static_cast<std::size_t>(st.clip) : 0;
    // With length 1, the exit times of a state without a clip count in units of layer time.
    ls.planLength = ls.planClip ? ls.planClip->length : 1.0f;
    ls.planSpeed = st.speed;
    ls.planEvents = ls.planClip && !ls.planClip->events.empty();
    ls.planExit = std::numeric_limits<float>::infinity();
    for (int ti : layer.transitionsFrom[static_cast<std::size_t>(ls.state)]) {
        const auto& t = layer.transitions[static_cast<std::size_t>(ti)];
        if (!ConditionsHold(t)) continue;
        // an exit time that is no number is always reached
        if (!t.exitTime || std::isnan(*t.exitTime))
            ls.planNow = true;
        else
            ls.planExit = std::min(ls.planExit, *t.exitTime);
    }
}

bool Animator::PictureOnly(const AnimationClip::Curve& curve, GameObject& target, bool inUi,
                           std::vector<std::pair<GameObject*, bool>>& watch) const {
    if (inUi || !deferPose_ || curve.property == AnimationClip::Property::Active) return false;
    // taps hit-test what is drawn (the animator's object and above: `inUi`)
    for (const GameObject* g = &target; g && g != &gameObject(); g = g->parent())
        if (UiObject(*g)) return false;
    // A colour moves nothing, so what lies below doesn't matter; a transform carries everything
    // under it along.
    return curve.property == AnimationClip::Property::Color || OnlyDrawsNow(target, watch, true);
}

// Resolves each curve's path and sorts the curves into those that may wait and those written every
// step. Curves without a target, or colour curves without a tintable, are passed over and count
// for neither `allPicture` nor `remembered`.
void Animator::Bind(const AnimationClip& clip, ClipBindings& cb, std::uint64_t revision) {
    cb.curves.resize(clip.curves.size());
    cb.allPicture = true;
    cb.remembered = true;
    cb.pictureMask = 0;
    cb.writes.clear();
    cb.writesActive = false;
    cb.watch.clear();
    bool inUi = false;
    for (const GameObject* g = &gameObject(); g && !inUi; g = g->parent()) inUi = UiObject(*g);
    for (std::size_t i = 0; i < cb.curves.size(); ++i) {
        const auto& curve = clip.curves[i];
        Binding& b = cb.curves[i];
        GameObject* target = gameObject().Find(curve.path);
        // An unchanged target keeps its binding, with the key hint, the last write and the note
        // that its default is remembered.
        if (!cb.bound || target != b.target) {
            b = {};
            b.target = target;
        }
        if (!target) continue;
        // components may have come or gone
        b.tint = curve.property == AnimationClip::Property::Color ? TintOf(*target) : nullptr;
        if (curve.property == AnimationClip::Property::Color && !b.tint) continue;
        // The mask has 64 bits, so a curve at index 64 or above never waits. Curve 3 gets the bit
        // 8.
        b.pictureOnly = i < 64 && PictureOnly(curve, *target, inUi, cb.watch);
        if (b.pictureOnly) {
            cb.pictureMask |= std::uint64_t{1} << i;
        } else {
            cb.writes.push_back(static_cast<std::uint32_t>(i));
            cb.writesActive = cb.writesActive || curve.property == AnimationClip::Property::Active;
        }
        cb.allPicture = cb.allPicture && b.pictureOnly;
        // One default still to be remembered keeps the clip off the shortcut in Advance, so Apply
        // runs and reads it.
        cb.remembered = cb.remembered && b.remembered;
    }
    // what switches on under a waiting curve first gets the pose it waited with
    for (auto& [go, on] : cb.watch)
        if (!on) go->WatchActivation();
    cb.bound = true;
    cb.revision = revision;
}

// Needs a target and, for a colour curve, a tint: Apply checks both, and Bind lists only such
// curves in `writes`.
void Animator::WriteCurve(const AnimationClip::Curve& curve, Binding& b, float time) {
    GameObject& go = *b.target;
    glm::vec4 v = curve.Sample(time, b.key);
    if (curve.property == AnimationClip::Property::Active) {
        go.SetActive(v.x > 0.5f);
        return;
    }
    // the same key again onto what the last write left: writing it would change no bit
    if (b.wrote && SameBits(v, b.sampled) && SameBits(Held(go, curve.property, b.tint), b.held)) return;
    Write(go, curve.property, v, b.tint);
    b.wrote = true;
    b.sampled = v;
    // Read back instead of taken from `v`, since the target may store another form, such as a
    // quaternion. If other code writes it meanwhile, the bits differ and the curve is written
    // again.
    b.held = Held(go, curve.property, b.tint);
}

// DeferPicture writes the curves that cannot wait and returns the others as bits in `deferred`;
// PictureOnly writes just the curves whose bits are set there; All writes everything. `clip` must
// be an element of the controller's clips, because its index is worked out from its address.
void Animator::Apply(const AnimationClip& clip, ClipBindings& bindings, float time, Pass pass,
                     std::uint64_t& deferred) {
    Scene& scene = gameObject().scene();
    ClipBindings* list = &bindings;
    std::uint64_t waiting = 0;
    for (std::size_t i = 0; i < clip.curves.size(); ++i) {
        std::uint64_t bit = i < 64 ? std::uint64_t{1} << i : 0;
        if (pass == Pass::PictureOnly && !(deferred & bit)) continue;
        const auto& curve = clip.curves[i];
        Binding& b = list->curves[i];
        GameObject* go = b.target;
        if (!go) continue;
        if (curve.property == AnimationClip::Property::Color && !b.tint) continue;
        // The default has to be read before the first write to this target, and is read even for a
        // curve that will wait.
        if (!b.remembered) {
            RememberDefault(curve.path, curve.property, go, Read(*go, curve.property));
            b.remembered = true;
        }
        if (pass == Pass::DeferPicture && b.pictureOnly) {
            waiting |= bit;
            continue;
        }
        // This may switch objects and change the structure, so the bindings are checked after each
        // write, before the next curve's target is used.
        WriteCurve(curve, b, time);
        // an active key wakes components, which may change the scene
        if (scene.structureRevision() != list->revision)
            list = &BindingsOf(static_cast<std::size_t>(&clip - controller_->clips().data()));
    }
    deferred = waiting;
    // every target seen: the next steps need not look at picture-only curves one by one
    if (pass != Pass::PictureOnly && list->revision == scene.structureRevision()) list->remembered = true;
}

void Animator::LateUpdate() {
    Step(Engine::Current().time().deltaTime());
}

// Stamps the planned clips' bindings with the present revision, so later steps compare equal again
// without this walk.
bool Animator::Unmoved() {
    // the scene's structure moved elsewhere: the full step's BindingsOf would keep what it has
    if (Scene::StructureStampAbove(gameObject()) > coastRevision_) return false;
    std::uint64_t now = scene_->structureRevision();
    for (const auto& ls : layers_)
        if (ls.planClip) bindings_[ls.planClipIndex].revision = now;
    coastRevision_ = now;
    return true;
}

// Stands in for a full step that would fire nothing. Yes means the step is done, Write that the
// caller still has to call WriteLayer, and No that no layer time has moved, so a full step can
// start from the same point.
Animator::Coasted Animator::Coast(float dt) {
    if (!poses_->enabled()) return Coasted::No;
    if (scene_->structureRevision() != coastRevision_ && !Unmoved()) return Coasted::No;
    if (LayerState* only = coastLayer_) {  // most animators: one pass over the one layer
        LayerState& ls = *only;
        if (ls.coastBindings && !Watching(*ls.coastBindings)) return Coasted::No;
        float t0 = ls.time;
        float t1 = t0 + dt * speed_ * ls.planSpeed;
        // The exit is tested with the time before the move, as FullStep does. Reaching
        // `coastUntil` exactly is allowed, since an event there belongs to the next step. The
        // negated <= also turns a NaN time into a No.
        if (!BeforeExit(ls, t0) || !(t1 <= ls.coastUntil)) return Coasted::No;
        if (t1 < t0) t1 = t0;  // no backward play
        ls.time = t1;
        return ls.coastWrites ? Coasted::Write : Coasted::Yes;
    }
    return CoastLayers(dt) ? Coasted::Yes : Coasted::No;
}

// Checks every layer before it moves the first: after a refusal the full step advances them all,
// and a layer already moved would go forward twice.
bool Animator::CoastLayers(float dt) {
    for (const auto& ls : layers_) {
        if (ls.coastBindings && !Watching(*ls.coastBindings)) return false;
        if (!BeforeExit(ls, ls.time)) return false;
        float t1 = ls.time + dt * speed_ * ls.planSpeed;
        if (!(t1 <= ls.coastUntil)) return false;
    }
    for (auto& ls : layers_) {
        float t0 = ls.time;
        float t1 = t0 + dt * speed_ * ls.planSpeed;
        if (t1 < t0) t1 = t0;
        ls.time = t1;
        if (ls.coastWrites) WriteLayer(ls);
    }
    return true;
}

void Animator::WriteLayer(LayerState& ls) {
    // as a full step's Apply without the picture-only curves (they wait as they already do): the
    // same writes in the same order; none keys "active", so the scene's structure stays
    const AnimationClip& clip = *ls.planClip;
    ClipBindings& cb = bindings_[ls.planClipIndex];
    float time = ClipTime(clip, ls, ls.time);
    for (std::uint32_t i : cb.writes) WriteCurve(clip.curves[i], cb.curves[i], time);
}

// Moves the layer's time, collects the events passed and applies the clip or lets it wait. Events
// are only gathered here; FullStep invokes them once all layers are done.
void Animator::Advance(LayerState& ls, float dt, bool defer) {
    float t0 = ls.time;
    float t1 = t0 + dt * speed_ * ls.planSpeed;
    if (t1 < t0) t1 = t0;  // no backward play
    ls.time = t1;
    if (!ls.planClip) return;
    const AnimationClip& clip = *ls.planClip;
    // events in [t0, t1), over every loop the step covers
    if (t1 > t0 && ls.planEvents) {
        long k0 = clip.loop ? static_cast<long>(std::floor(t0 / clip.length)) : 0;
        long k1 = clip.loop ? static_cast<long>(std::floor(t1 / clip.length)) : 0;
        // A huge step looks at no more than its last 65 loops; events of earlier ones are dropped.
        if (k1 - k0 > 64) k0 = k1 - 64;
        for (long k = k0; k <= k1; ++k)
            for (const auto& e : clip.events) {
                // With length 1 and an event at 0.3, a step from 0.9 to 2.1 tries 0.3, 1.3 and 2.3
                // and fires once, for 1.3. The half-open range leaves an event exactly at `t1` to
                // the next step, so it fires once and isn't lost.
                float at = static_cast<float>(k) * clip.length + e.time;
                if (at >= t0 && at < t1) events_.push_back(&e.function);
            }
    }
    ClipBindings& cb = BindingsOf(ls.planClipIndex);
    if (defer) {
        // nothing but picture: the curves wait, even to be sampled
        if (cb.allPicture && cb.remembered) {
            ls.deferred = cb.pictureMask;
            return;
        }
        Apply(clip, cb, ClipTime(clip, ls, t1), Pass::DeferPicture, ls.deferred);
    } else {
        std::uint64_t none = 0;
        Apply(clip, cb, ClipTime(clip, ls, t1), Pass::All, none);
    }
}

// Enters the queue once, however many layers wait, and leaves it when none does.
void Animator::Settle() {
    bool waiting = false;
    for (const auto& ls : layers_) waiting = waiting || ls.deferred;
    if (waiting && !queue_) {
        queue_ = poses_;
        poses_->Add(*this);
    } else if (!waiting) {
        LeaveQueue();
    }
}

float Animator::NextEventAt(const AnimationClip& clip, float from) {
    // the least of the times a step compares, float(k) * length + time, that is not before `from`;
    // `from` itself where that is not plain to see (no coasting then)
    if (!std::isfinite(from)) return from;
    float next = std::numeric_limits<float>::infinity();
    // Starts one loop early to allow for rounding. With length 1, an event at 0.3 and `from` 2.5,
    // the search begins at loop 1, passes 1.3 and 2.3 and finds 3.3.
    long base = clip.loop ? std::max(0L, static_cast<long>(std::floor(from / clip.length)) - 1) : 0;
    for (const auto& e : clip.events) {
        if (!clip.loop) {
            float at = 0.0f * clip.length + e.time;
            if (at >= from) next = std::min(next, at);
            continue;
        }
        // If the loop before the first one searched is not clearly behind `from`, rounding has
        // made the loop count unreliable, so the search gives up.
        if (base > 0 && !(static_cast<float>(base - 1) * clip.length + e.time < from)) return from;
        bool found = false;
        for (long k = base; k < base + 4 && !found; ++k) {
            float at = static_cast<float>(k) * clip.length + e.time;
            if (at >= from) {
                next = std::min(next, at);
                found = true;
            }
        }
        if (!found) return from;
    }
    return next;
}

// Decides after a full step whether the next ones may coast. Coasting leaves masks, defaults and
// bindings as they are, so the plans must be current, the defaults remembered, and in a mixed clip
// all picture-only curves already waiting.
void Animator::NoteCoast() {
    coasting_ = events_.empty() && scene_ && poses_ && controller_ && deferPose_ && poses_->enabled();
    if (!coasting_) return;
    coastRevision_ = scene_->structureRevision();
    coastLayer_ = layers_.size() == 1 ? &layers_.front() : nullptr;
    for (auto& ls : layers_) {
        const ClipBindings* cb = ls.planClip ? &bindings_[ls.planClipIndex] : nullptr;
        // a state that writes only what keeps the scene as it is, every default already kept
        if (ls.planNow || ls.planState != ls.state || ls.planParams != paramsVersion_ ||
            (cb && (!cb->bound || cb->revision != coastRevision_ || !cb->remembered || cb->writesActive ||
                    (!cb->allPicture && ls.deferred != cb->pictureMask)))) {
            coasting_ = false;
            return;
        }
        ls.coastWrites = cb && !cb->allPicture;
        // Null when there is nothing to watch, which spares each coasted step the check.
        ls.coastBindings = cb && !cb->watch.empty() ? cb : nullptr;
        ls.coastUntil =
            ls.planEvents ? NextEventAt(*ls.planClip, ls.time) : std::numeric_limits<float>::infinity();
        // below this time over the length is finite, so below an exit time that is none
        ls.coastFree = ls.planExit == std::numeric_limits<float>::infinity()
                           ? ls.planLength * 0x1p100f
                           : -std::numeric_limits<float>::infinity();
    }
}

void Animator::Step(float dt) {
    Coasted coasted = coasting_ ? Coast(dt) : Coasted::No;
    if (coasted == Coasted::Yes) return;
    // Coast returns Write only on its single-layer path, so `coastLayer_` is set; CoastLayers does
    // its own writing.
    if (coasted == Coasted::Write) return WriteLayer(*coastLayer_);
    FullStep(dt);
}

void Animator::FullStep(float dt) {
    coasting_ = false;
    if (!controller_) return;
    poses_ = &Engine::Current().poses();
    // No binding may have set it yet, as when the states have no clips, and NoteCoast needs it.
    if (!scene_) scene_ = &gameObject().scene();
    bool defer = deferPose_ && poses_->enabled();
    events_.clear();
    for (std::size_t li = 0; li < layers_.size(); ++li) {
        const auto& layer = controller_->layers()[li];
        LayerState& ls = layers_[li];
        if (ls.planParams != paramsVersion_ || ls.planState != ls.state) Plan(layer, ls);
        // the list fires nothing while no transition holds and no exit time is reached (a time
        // that is no number reaches them all)
        bool mayFire = ls.planNow || !(ls.time / ls.planLength < ls.planExit);
        // one transition per frame, in the order the asset lists them
        if (mayFire)
            for (int ti : layer.transitionsFrom[static_cast<std::size_t>(ls.state)]) {
                const auto& t = layer.transitions[static_cast<std::size_t>(ti)];
                // The time is not wrapped, so in a looping clip an exit time of 0.9 stays reached
                // from 0.9 on, in later loops too.
                if (t.exitTime) {
                    const auto& st = layer.states[static_cast<std::size_t>(ls.state)];
                    float len =
                        st.clip >= 0 ? controller_->clips()[static_cast<std::size_t>(st.clip)].length : 1.0f;
                    if (ls.time / len < *t.exitTime) continue;
                }
                if (!ConditionsHold(t)) continue;
                // Only the triggers this transition names are used up. Layers run in order, so a
                // later one no longer sees them set in this step.
                for (const auto& c : t.conditions)
                    if (controller_->parameters()[static_cast<std::size_t>(c.param)].type ==
                        AnimatorController::ParamType::Trigger)
                        params_[static_cast<std::size_t>(c.param)] = 0;
                // Other layers' plans may rest on the triggers just cleared, so they must be made
                // again.
                ++paramsVersion_;
                ApplyPendingPose();  // the old state's pose first, as its last step left it
                ls.state = t.to;
                ls.time = 0;
                RestoreUnanimated(layer.states[static_cast<std::size_t>(ls.state)]);
                break;
            }
        // Advance reads the clip, length and speed from the plan, which still describes the state
        // just left.
        if (ls.planState != ls.state) Plan(layer, ls);
        Advance(ls, dt, defer);
    }
    // Settle comes before NoteCoast because leaving the queue clears `coasting_`.
    Settle();
    NoteCoast();
    if (events_.empty()) return;
    // after the layers: a receiver may rebind or change this animator
    auto keep = controller_;
    // `events_` points at strings inside the controller's clips; `keep` holds them alive if a
    // receiver sets another controller.
    const MethodRegistry& methods = gameObject().scene().registry().methods();
    for (std::size_t i = 0; i < events_.size(); ++i) {
        const std::string* f = events_[i];
        // The set lets each missing function be logged once per animator, not at every loop of the
        // clip.
        if (!methods.Invoke(gameObject(), *f) && missingReceivers_.insert(*f).second)
            Log::Error("Animation event " + *f + " has no receiver on " + gameObject().name());
    }
}

}  // namespace engine
