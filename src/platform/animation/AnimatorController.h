#pragma once

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/animation/AnimationClip.h"

namespace engine {

class Resources;

// States, transitions and parameters of an animator, read from a JSON asset:
//   { "parameters": [ { "name": "attack1", "type": "trigger" },
//                     { "name": "walk", "type": "bool", "default": false } ],
//     "layers": [ { "name": "Base", "default": "Idle",
//       "states": [ { "name": "Idle", "clip": "Anim/Worker/Idle", "speed": 1 } ],
//       "transitions": [ { "from": "Any", "to": "Attack1", "conditions": [ { "param": "attack1" } ] },
//                        { "from": "Attack1", "to": "Idle", "exitTime": 1.0 } ] } ] }
// A layer's members may stand at the top level for a one-layer controller. A state's "clip" is a
// clip resource path or an inline clip. "exitTime" is in clip lengths (normalized time).
class AnimatorController {
public:
    enum class ParamType { Trigger, Bool };
    struct Parameter {
        std::string name;
        ParamType type = ParamType::Trigger;
        bool defaultValue = false;
    };
    struct Condition {
        int param = -1;
        bool value = true;  // bools: the value wanted; triggers: set
    };
    struct Transition {
        int from = -1;  // -1: any state
        int to = 0;
        std::vector<Condition> conditions;
        std::optional<float> exitTime;
    };
    struct State {
        std::string name;
        int clip = -1;  // index into clips(), -1: no motion
        float speed = 1.0f;
    };
    struct Layer {
        std::string name;
        int defaultState = 0;
        std::vector<State> states;
        std::vector<Transition> transitions;
        // By state: the transitions that may leave it, in the asset's order (an "Any" one without
        // conditions does not count for the state it leads to).
        std::vector<std::vector<int>> transitionsFrom;
    };

    // Nothing (with `error` filled) when the asset is missing or malformed.
    static std::shared_ptr<const AnimatorController> Load(Resources& resources, std::string_view path,
                                                          std::string& error);
    static std::shared_ptr<const AnimatorController> FromJson(const nlohmann::json& j, Resources* resources,
                                                              std::string& error);

    const std::vector<Parameter>& parameters() const { return parameters_; }
    const std::vector<Layer>& layers() const { return layers_; }
    const std::vector<AnimationClip>& clips() const { return clips_; }
    int FindParameter(std::string_view name) const;

private:
    std::vector<Parameter> parameters_;
    std::vector<Layer> layers_;
    std::vector<AnimationClip> clips_;
};

// Controllers by resource path, each read once and shared (they are immutable): ten workers on ten
// floors would otherwise read the same file and its clips ten times. A failed load is kept with
// its error, so every animator asking for it reports the same fault. Assets do not change while an
// engine runs; a new engine starts with an empty cache.
class AnimatorControllerCache {
public:
    std::shared_ptr<const AnimatorController> Get(Resources& resources, std::string_view path,
                                                  std::string& error);

private:
    struct Entry {
        std::shared_ptr<const AnimatorController> controller;
        std::string error;
    };
    std::unordered_map<std::string, Entry> byPath_;
};

}  // namespace engine
