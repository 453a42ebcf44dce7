#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/scene/Component.h"

namespace engine {

class GameObject;
class Tintable;

// Plays an AnimatorController on its object. Evaluated in LateUpdate, after the frame's scripts
// and trigger callbacks, so a trigger fired this frame changes the state this frame. Entering a
// state puts back the initial value of everything earlier clips changed and its clip does not key. Events of
// the playing clip call the named methods (registered in ComponentRegistry::methods()) on the components of
// this object. Template: { "type": "Animator", "controller": "Anim/...", "speed": 1 }
class Animator : public Component {
public:
    void Load(const nlohmann::json& props) override;
    void Awake() override;
    void LateUpdate() override;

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

private:
    struct LayerState {
        int state = 0;
        float time = 0;  // seconds in the state
    };
    struct Default {
        std::string path;
        AnimationClip::Property property;
        const void* target;
        glm::vec4 value;
    };
    // A clip curve's object, found once per scene revision; `remembered` once its default is kept.
    struct Binding {
        GameObject* target = nullptr;
        Tintable* tint = nullptr;
        bool remembered = false;
    };

    void StartLayers();
    void Apply(const AnimationClip& clip, float time);
    // A new state starts from the initial values of whatever its clip does not key.
    void RestoreUnanimated(const AnimatorController::State& state);
    bool ConditionsHold(const AnimatorController::Transition& t) const;
    void RememberDefault(const std::string& path, AnimationClip::Property p, const void* target,
                         glm::vec4 value);
    std::vector<Binding>& BindingsOf(const AnimationClip& clip);

    std::string controllerPath_;
    std::shared_ptr<const AnimatorController> controller_;
    std::vector<bool> params_;
    std::vector<LayerState> layers_;
    std::vector<Default> defaults_;
    std::vector<std::vector<Binding>> bindings_;  // by clip, then curve; empty until bound
    std::uint64_t boundRevision_ = 0;
    std::vector<const std::string*> events_;
    std::set<std::string, std::less<>> missingReceivers_;
    float speed_ = 1.0f;
};

}  // namespace engine
