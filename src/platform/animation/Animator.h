#pragma once

#include <glm/glm.hpp>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/scene/Component.h"

namespace engine {

class GameObject;
class PoseDeferral;
class Scene;
class Tintable;

// Plays an AnimatorController on its object. Evaluated in LateUpdate, after the frame's scripts
// and trigger callbacks, so a trigger fired this frame changes the state this frame. Entering a
// state puts back the initial value of everything earlier clips changed and its clip does not key. Events of
// the playing clip call the named methods (registered in ComponentRegistry::methods()) on the components of
// this object. Template: { "type": "Animator", "controller": "Anim/...", "speed": 1, "deferPose": true }
//
// Picture-only curves: a curve that does not key "active", whose target and everything below it
// only draw (mesh renderers, 3D texts, animators: no collider, camera, particles or script) and
// that is not part of the UI (taps hit-test it), changes nothing but the picture. While the
// engine's PoseDeferral is on, those curves are sampled only when a picture needs them; state,
// time and events go on every frame as before. "deferPose": false writes them every frame anyway,
// for an animator whose pose a script reads.
class Animator : public Component {
public:
    ~Animator() override;
    void Load(const nlohmann::json& props) override;
    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Replaces the controller (nullptr: none) and starts from its default states.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;

    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }

    // "" when the layer does not exist.
    const std::string& GetCurrentStateName(int layer = 0) const;
    bool IsInState(std::string_view name, int layer = 0) const { return GetCurrentStateName(layer) == name; }
    // Time in the current state in clip lengths (1 = one full play).
    float GetNormalizedTime(int layer = 0) const;

    // Back to the initial state: the values it changed return to what they were when first
    // animated, parameters to their defaults, every layer to its default state at time 0.
    void Rebind();

    // Sum of the lengths of the clips named `clipName` (all clips for "").
    float GetClipLength(std::string_view clipName) const;

    // Advances by `dt` seconds of animation time (before speed); LateUpdate calls it.
    void Step(float dt);

    // Writes the picture-only curves the last step deferred (nothing when none wait).
    void ApplyPendingPose();
    bool posePending() const { return queue_ != nullptr; }

private:
    struct ClipBindings;
    struct LayerState {
        int state = 0;
        float time = 0;  // seconds in the state
        // The picture-only curves that wait to be written at `time` (bits by curve).
        std::uint64_t deferred = 0;
        // What the transitions out of `state` wait for, as `Plan` found it at `planParams`: none can
        // fire before the state's time over `planLength` reaches `planExit` unless `planNow`. The
        // state's speed and clip (nullptr: none) are kept beside it, so a step reads this alone.
        std::uint64_t planParams = 0;
        int planState = -1;
        bool planNow = false;
        bool planEvents = false;
        float planLength = 1.0f;
        float planExit = 0.0f;
        float planSpeed = 1.0f;
        const AnimationClip* planClip = nullptr;
        std::size_t planClipIndex = 0;
        float coastUntil = 0.0f;   // a step may coast while it ends at or before this time
        float coastFree = 0.0f;    // and while it begins below this (else its time over the length is
                                   // compared with the exit time, as the full step does)
        bool coastWrites = false;  // coasting writes the clip's curves that are not picture-only
        const ClipBindings* coastBindings = nullptr;  // whose watched objects a coast checks
        const AnimationClip* loopClip = nullptr;      // whose whole lengths `loopBase` counts
        double loopBase = 0;
    };
    struct Default {
        std::string path;
        AnimationClip::Property property;
        const void* target;
        glm::vec4 value;
    };
    // A clip curve's object, found once per scene revision; `remembered` once its default is kept.
    // `sampled` and `held` are the last value written and what the target then held (bits), so
    // an unchanged key is not written again.
    struct Binding {
        GameObject* target = nullptr;
        Tintable* tint = nullptr;
        bool remembered = false;
        bool pictureOnly = false;
        bool wrote = false;
        std::size_t key = 0;  // where the last sample found its keys
        glm::vec4 sampled{0.0f};
        glm::vec4 held{0.0f};
    };
    enum class Pass { All, DeferPicture, PictureOnly };
    // A clip's curves, bound at a scene structure revision.
    // `pictureMask`: its picture-only curves with a target; `allPicture`: nothing else to write;
    // `remembered`: every target's default kept.
    struct ClipBindings {
        std::uint64_t revision = 0;
        bool bound = false;
        bool allPicture = false;
        bool remembered = false;
        std::uint64_t pictureMask = 0;
        std::vector<Binding> curves;
        // The curves with a target that are written every step, in order; whether one keys "active".
        std::vector<std::uint32_t> writes;
        bool writesActive = false;
        // Objects below the targets, and whether they were on: a switched-off collider or script
        // below a curve's target leaves the curve picture-only until it switches on.
        std::vector<std::pair<GameObject*, bool>> watch;
    };

    void StartLayers();
    // All: every curve; DeferPicture: the picture-only curves wait (their bits in `deferred`);
    // PictureOnly: the waiting curves of `deferred`.
    void Apply(const AnimationClip& clip, ClipBindings& bindings, float time, Pass pass,
               std::uint64_t& deferred);
    // The clip time a layer's time stands for (a looping clip's from the loop the layer was last in).
    static float ClipTime(const AnimationClip& clip, LayerState& ls, float time) {
        if (!clip.loop) return std::min(time, clip.length);
        if (ls.loopClip != &clip) {
            ls.loopClip = &clip;
            ls.loopBase = 0;
        }
        return clip.LoopTime(time, ls.loopBase);
    }
    void WriteCurve(const AnimationClip::Curve& curve, Binding& b, float time);
    bool PictureOnly(const AnimationClip::Curve& curve, GameObject& target, bool inUi,
                     std::vector<std::pair<GameObject*, bool>>& watch) const;
    // Whether the objects whose being on or off the clip's picture-only curves rest on are as the
    // binding found them.
    static bool Watching(const ClipBindings& cb);
    void LeaveQueue();
    // A new state starts from the initial values of whatever its clip does not key.
    void RestoreUnanimated(const AnimatorController::State& state);
    bool ConditionsHold(const AnimatorController::Transition& t) const;
    // Finds, for the layer's state and the parameters as they are, whether a transition may fire
    // now and the first exit time one waits for, so a frame that reaches neither skips the list.
    void Plan(const AnimatorController::Layer& layer, LayerState& ls) const;
    void RememberDefault(const std::string& path, AnimationClip::Property p, const void* target,
                         glm::vec4 value);
    // Found again after the scene's structure moved; what an unchanged target keeps is kept.
    ClipBindings& BindingsOf(std::size_t clip);
    ClipBindings& Rebound(std::size_t clip);
    // A frame of an animator that only waits: every layer's state writes nothing but picture-only
    // curves that already wait, fires no event and no transition before an exit time, and nothing
    // it reads moved since the full step that found so. Only the times go on, as the full step
    // would move them. False (nothing done) when the full step must run.
    enum class Coasted { No, Yes, Write };  // Write: the layer's curves are still to be written
    [[gnu::always_inline]] inline Coasted Coast(float dt);
    // The same for an animator of several layers (its writes done).
    [[gnu::noinline]] bool CoastLayers(float dt);
    // Whether a step from `time` on fires no transition by exit time (what the full step compares).
    static bool BeforeExit(const LayerState& ls, float time) {
        return time < ls.coastFree || time / ls.planLength < ls.planExit;
    }
    // A parameter changed: plans made before are stale, and the next step is a full one.
    void ParamsChanged();
    // Whether a structure change since the coasting began leaves this animator's targets as they
    // were (and if so, notes the bindings current, as a full step would).
    bool Unmoved();
    // A coasting layer's curves that are not picture-only, written at its time.
    [[gnu::noinline]] void WriteLayer(LayerState& ls);
    // A step that may fire transitions and events (Step coasts when it can).
    [[gnu::noinline]] void FullStep(float dt);
    // Notes whether the next steps may coast (and until what time each layer may).
    void NoteCoast();
    // A layer's time, events and curves for one step in its current state.
    void Advance(LayerState& ls, float dt, bool defer);
    // Joins or leaves the pose queue as the layers' waiting curves say.
    void Settle();
    // The earliest time a step of the clip from `from` on could meet an event (infinity: none).
    static float NextEventAt(const AnimationClip& clip, float from);
    void Bind(const AnimationClip& clip, ClipBindings& cb, std::uint64_t revision);

    std::string controllerPath_;
    std::shared_ptr<const AnimatorController> controller_;
    std::vector<std::uint8_t> params_;  // bytes: read by every transition every frame
    std::uint64_t paramsVersion_ = 1;   // moves with every parameter write: plans made before are stale
    std::vector<LayerState> layers_;
    std::vector<Default> defaults_;
    std::vector<ClipBindings> bindings_;  // by clip of the controller
    std::vector<const std::string*> events_;
    std::set<std::string, std::less<>> missingReceivers_;
    PoseDeferral* queue_ = nullptr;  // holding this animator while a pose waits
    Scene* scene_ = nullptr;         // of the object, kept for the frame's checks
    // What the last full step found it may coast on (see Coast).
    PoseDeferral* poses_ = nullptr;  // the engine's, kept from the last full step
    // Cleared by whatever a coast does not look at: a parameter written, the pose queue left.
    bool coasting_ = false;
    LayerState* coastLayer_ = nullptr;  // the one layer, when there is one
    std::uint64_t coastRevision_ = 0;
    float speed_ = 1.0f;
    bool deferPose_ = true;
};

}  // namespace engine
