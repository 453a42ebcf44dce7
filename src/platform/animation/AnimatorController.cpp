/*
 * Turns a JSON asset into an immutable controller in which names have become indexes. Loading by
 * path fetches the JSON and hands it to the parser, and the cache in front keeps the outcome per
 * path, failures included. The parser works in dependency order: parameters first, then for each
 * layer its states with their clips, then transitions, whose conditions and endpoints must name
 * what was already read. Each failure it detects yields a null pointer with the reason in `error`,
 * so a half-built controller never gets out.
 */
#include "platform/animation/AnimatorController.h"

#include <nlohmann/json.hpp>

#include <map>

#include "platform/resources/Resources.h"

namespace engine {

namespace {

// "Anim/Worker/Idle" has its last slash at 11, so the result starts at 12: "Idle". A path without
// a slash comes back whole.
std::string BaseName(std::string_view path) {
    auto slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

// Linear search with exact, case-sensitive comparison; of two parameters with the same name the
// first is found. -1 means there is none.
int AnimatorController::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(Resources& resources,
                                                                   std::string_view path,
                                                                   std::string& error) {
    const nlohmann::json* j = resources.LoadTemplate(path);
    if (!j) {
        error = "animator controller missing: " + std::string(path);
        return nullptr;
    }
    // Loading the clips only adds to the resource cache, so `j` stays where it is meanwhile.
    auto c = FromJson(*j, &resources, error);
    // The parser knows nothing of where its JSON came from, so the path is put in front of its
    // message here.
    if (!c) error = std::string(path) + ": " + error;
    return c;
}

std::shared_ptr<const AnimatorController> AnimatorControllerCache::Get(Resources& resources,
                                                                       std::string_view path,
                                                                       std::string& error) {
    std::string key(path);
    auto it = byPath_.find(key);
    if (it == byPath_.end()) {
        Entry entry;
        // The message goes into the entry rather than straight to the caller, so that later
        // requests for the same path can repeat it.
        entry.controller = AnimatorController::Load(resources, path, entry.error);
        it = byPath_.emplace(std::move(key), std::move(entry)).first;
    }
    // On success the caller's `error` is left as it was; test the returned pointer, not the
    // string.
    if (!it->second.controller) error = it->second.error;
    return it->second.controller;
}

std::shared_ptr<const AnimatorController> AnimatorController::FromJson(const nlohmann::json& j,
                                                                       Resources* resources,
                                                                       std::string& error) {
    try {
        auto c = std::make_shared<AnimatorController>();
        for (const auto& p : j.value("parameters", nlohmann::json::array())) {
            Parameter param;
            param.name = p.at("name").get<std::string>();
            std::string type = p.value("type", "trigger");
            if (type == "trigger") {
                param.type = ParamType::Trigger;
            } else if (type == "bool") {
                param.type = ParamType::Bool;
                // Only bools read "default"; a trigger keeps the false it was constructed with.
                param.defaultValue = p.value("default", false);
            } else {
                error = "parameter " + param.name + " has unknown type " + type;
                return nullptr;
            }
            c->parameters_.push_back(std::move(param));
        }
        // Lives outside the layer loop, so states of different layers that name the same path
        // share one clip index.
        std::map<std::string, int> clipByPath;
        // Returns an index into `clips_`, -1 for a state without motion, or -2 on failure with
        // `error` filled. Keep the two negatives apart: -1 is a valid result that is stored in the
        // state.
        auto clipIndex = [&](const nlohmann::json& ref, const std::string& stateName) -> int {
            if (ref.is_null()) return -1;
            std::string name = stateName;
            if (ref.is_string()) {
                std::string path = ref.get<std::string>();
                if (auto it = clipByPath.find(path); it != clipByPath.end()) return it->second;
                // With null `resources` a clip given by path fails as missing, while inline clips
                // still load.
                const nlohmann::json* found = resources ? resources->LoadTemplate(path) : nullptr;
                if (!found) {
                    error = "clip missing: " + path;
                    return -2;
                }
                name = BaseName(path);
                auto clip = AnimationClip::FromJson(*found, name, error);
                if (!clip) return -2;
                c->clips_.push_back(std::move(*clip));
                return clipByPath[path] = static_cast<int>(c->clips_.size() - 1);
            }
            // An inline clip takes the name of its state and is never shared: two states with
            // identical inline clips get two indexes.
            auto clip = AnimationClip::FromJson(ref, name, error);
            if (!clip) return -2;
            c->clips_.push_back(std::move(*clip));
            return static_cast<int>(c->clips_.size() - 1);
        };
        // Without "layers" the whole document becomes the single element of an array, so the loop
        // below reads both forms alike.
        nlohmann::json layers = j.contains("layers") ? j["layers"] : nlohmann::json::array({j});
        for (const auto& l : layers) {
            Layer layer;
            layer.name = l.value("name", "Base Layer");
            for (const auto& s : l.value("states", nlohmann::json::array())) {
                State state;
                state.name = s.at("name").get<std::string>();
                state.speed = s.value("speed", 1.0f);
                // `contains` is asked first because `[]` on a const JSON object must not be given
                // a missing key. The null used instead becomes -1.
                state.clip = clipIndex(s.contains("clip") ? s["clip"] : nlohmann::json(), state.name);
                if (state.clip == -2) return nullptr;
                layer.states.push_back(std::move(state));
            }
            if (layer.states.empty()) {
                error = "layer " + layer.name + " has no states";
                return nullptr;
            }
            // Searches the states read so far, so it may be called only once the layer's list is
            // complete. A miss is -2 because -1 in `from` already means any state.
            auto stateIndex = [&](const std::string& name) {
                for (std::size_t i = 0; i < layer.states.size(); ++i)
                    if (layer.states[i].name == name) return static_cast<int>(i);
                return -2;
            };
            std::string def = l.value("default", layer.states.front().name);
            layer.defaultState = stateIndex(def);
            if (layer.defaultState < 0) {
                error = "default state " + def + " is not a state";
                return nullptr;
            }
            for (const auto& t : l.value("transitions", nlohmann::json::array())) {
                Transition tr;
                std::string from = t.value("from", "Any");
                std::string to = t.at("to").get<std::string>();
                // "Any" is reserved here: it is tested before the state names, so a state called
                // that cannot be picked as a source.
                tr.from = from == "Any" ? -1 : stateIndex(from);
                tr.to = stateIndex(to);
                if (tr.from == -2 || tr.to < 0) {
                    error = "transition " + from + " -> " + to + " names a missing state";
                    return nullptr;
                }
                if (t.contains("exitTime")) tr.exitTime = t["exitTime"].get<float>();
                for (const auto& cond : t.value("conditions", nlohmann::json::array())) {
                    Condition cd;
                    std::string param = cond.at("param").get<std::string>();
                    cd.param = c->FindParameter(param);
                    if (cd.param < 0) {
                        error = "transition condition names a missing parameter " + param;
                        return nullptr;
                    }
                    cd.value = cond.value("value", true);
                    tr.conditions.push_back(cd);
                }
                // Tests whether an exit time was given, not its value: "exitTime": 0 without
                // conditions is accepted.
                if (tr.conditions.empty() && !tr.exitTime) {
                    error = "transition " + from + " -> " + to + " has no condition and no exit time";
                    return nullptr;
                }
                layer.transitions.push_back(std::move(tr));
            }
            // Example: with states 0 and 1, transition 0 from any state to 1 with a condition, and
            // transition 1 from 1 to 0, state 0 gets {0} and state 1 gets {0, 1}. The entries
            // index `transitions`, so that list must not be reordered afterwards.
            layer.transitionsFrom.resize(layer.states.size());
            for (std::size_t si = 0; si < layer.states.size(); ++si)
                for (std::size_t ti = 0; ti < layer.transitions.size(); ++ti) {
                    const Transition& t = layer.transitions[ti];
                    int state = static_cast<int>(si);
                    if (t.from != -1 && t.from != state) continue;
                    // Waiting on its exit time alone, such a transition would lead the state back
                    // into itself at each exit. One with conditions stays listed even for its own
                    // target.
                    if (t.from == -1 && t.to == state && t.conditions.empty()) continue;
                    layer.transitionsFrom[si].push_back(static_cast<int>(ti));
                }
            c->layers_.push_back(std::move(layer));
        }
        return c;
    } catch (const nlohmann::json::exception& e) {
        // Missing required keys and values of the wrong type arrive here as exceptions from `at`,
        // `get` and `value`; exceptions of other kinds pass through to the caller.
        error = e.what();
        return nullptr;
    }
}

}  // namespace engine
