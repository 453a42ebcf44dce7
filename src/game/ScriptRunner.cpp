#include "game/ScriptRunner.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "ads/AdManager.h"
#include "framework/Probes.h"
#include "platform/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneLayer.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

namespace {

// A failed command: its message is the answer's "error".
struct CommandError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

constexpr double kMaxSeconds = 7 * 24 * 3600.0;
constexpr long kMaxFrames = 10'000'000;

double Number(const nlohmann::json& cmd, const char* key) {
    if (!cmd.contains(key) || !cmd[key].is_number())
        throw CommandError(std::string("\"") + key + "\" must be a number");
    double v = cmd[key].get<double>();
    if (!std::isfinite(v)) throw CommandError(std::string("\"") + key + "\" must be finite");
    return v;
}

std::string String(const nlohmann::json& cmd, const char* key) {
    if (!cmd.contains(key) || !cmd[key].is_string())
        throw CommandError(std::string("\"") + key + "\" must be a text");
    return cmd[key].get<std::string>();
}

void FindNamed(engine::GameObject& go, std::string_view name, std::vector<engine::GameObject*>& out) {
    if (go.name() == name && !go.destroyed()) out.push_back(&go);
    for (auto& child : go.children()) FindNamed(*child, name, out);
}

// Objects of one name, the active ones first (a finger finds what is on the screen).
std::vector<engine::GameObject*> ActiveFirst(std::vector<engine::GameObject*> named) {
    std::stable_partition(named.begin(), named.end(),
                          [](const engine::GameObject* g) { return g->activeInHierarchy(); });
    return named;
}

// The object below `from` along steps[i..]: at every step the active one of a name is tried first.
engine::GameObject* Descend(engine::GameObject& from, const std::vector<std::string_view>& steps,
                            std::size_t i) {
    if (i == steps.size()) return &from;
    std::vector<engine::GameObject*> named;
    for (auto& child : from.children())
        if (child->name() == steps[i] && !child->destroyed()) named.push_back(child.get());
    for (auto* child : ActiveFirst(std::move(named)))
        if (auto* found = Descend(*child, steps, i + 1)) return found;
    return nullptr;
}

// "Root/Child": a root object by name, else any object of the first step's name (windows sit
// under the UI layers), then the rest of the path below it. Where a step fits several objects (a
// cached factory keeps its own hidden floor panels), the active one is meant, as a finger would.
// The objects named `name` (FindNamed over every root), from the index while the structure holds.
const std::vector<engine::GameObject*>& Named(engine::Engine& eng, NamedObjects& index,
                                              std::string_view name) {
    if (index.revision != eng.scene().structureRevision()) {
        index.byName.clear();
        index.revision = eng.scene().structureRevision();
    }
    auto [it, added] = index.byName.try_emplace(std::string(name));
    if (added)
        for (auto& root : eng.scene().roots()) FindNamed(*root, name, it->second);
    return it->second;
}

engine::GameObject* FindPath(engine::Engine& eng, const std::string& path, NamedObjects& index) {
    std::vector<std::string_view> steps;
    for (std::string_view rest = path;;) {
        auto slash = rest.find('/');
        steps.push_back(rest.substr(0, slash));
        if (slash == std::string_view::npos) break;
        rest.remove_prefix(slash + 1);
    }
    std::vector<engine::GameObject*> tops;
    for (auto& root : eng.scene().roots())
        if (root->name() == steps[0] && !root->destroyed()) tops.push_back(root.get());
    for (auto* top : ActiveFirst(tops))
        if (auto* found = Descend(*top, steps, 1)) return found;
    for (auto* top : ActiveFirst(Named(eng, index, steps[0])))
        if (auto* found = Descend(*top, steps, 1)) return found;
    return nullptr;
}

engine::GameObject& Require(engine::Engine& eng, const std::string& path, NamedObjects& index) {
    auto* go = FindPath(eng, path, index);
    if (!go) throw CommandError("no object at " + path);
    return *go;
}

bool IsWithin(const engine::GameObject* hit, const engine::GameObject& target) {
    for (const engine::GameObject* o = hit; o; o = o->parent())
        if (o == &target) return true;
    return false;
}

// Where a tap on the object would land (canvas units), and whether a finger can reach it there.
struct Target {
    glm::vec2 point{0, 0};
    bool onScreen = false;
    bool uncovered = false;
    const engine::GameObject* hit = nullptr;
};

Target Locate(engine::Engine& eng, const std::string& path, NamedObjects& index) {
    engine::GameObject& go = Require(eng, path, index);
    if (!go.activeInHierarchy()) throw CommandError(path + " is inactive");
    // Where the object is now: headless frames draw nothing, so nothing laid it out since.
    eng.ui().Layout();
    if (!eng.ui().RectOf(go)) throw CommandError(path + " is not on a canvas");
    // World-space panels are reached through the camera, as a finger would.
    auto point = eng.ui().ScreenPointOf(go);
    if (!point) throw CommandError(path + " is not in front of the camera");
    Target t;
    t.point = *point;
    glm::vec2 screen = eng.ui().canvasSize();
    t.onScreen = t.point.x >= 0 && t.point.y >= 0 && t.point.x < screen.x && t.point.y < screen.y;
    if (t.onScreen) {
        t.hit = eng.ui().Raycast(t.point);
        t.uncovered = IsWithin(t.hit, go);
    }
    return t;
}

// Focus loss and quit answer whether their save reached the file; a failed save fails the line.
void SaveResult(nlohmann::ordered_json& answer, bool saved, const std::optional<std::string>& why) {
    answer["saved"] = saved;
    if (saved) return;
    answer["ok"] = false;
    answer["error"] = "the save failed: " + (why ? *why : std::string("the writes did not reach the file"));
}

}  // namespace

void ScriptHost::Frame(engine::Engine& engine) {
    engine.Frame();
}

void ScriptHost::Pointer(engine::Engine& engine, PointerAction action, glm::vec2 p) {
    if (action == PointerAction::Down) engine.ui().PointerDown(p);
    if (action == PointerAction::Move) engine.ui().PointerMove(p);
    if (action == PointerAction::Up) engine.ui().PointerUp(p);
    // The scene (camera drags) reads the same pointer; a move keeps the button as it is.
    bool held = action == PointerAction::Move ? engine.input().primaryHeld : action == PointerAction::Down;
    engine::FeedScenePointer(engine, p, held);
}

// As Engine::RunFor, one host frame at a time. A suspended game (focus lost) runs no frames: only
// the wall clock moves, and the time away is paid when focus returns.
void ScriptRunner::Advance(double seconds) {
    if (eng_.suspended()) {
        eng_.wallClock().Advance(seconds);
        return;
    }
    double end = eng_.time().time() + seconds;
    while (eng_.time().time() + 1e-9 < end && !eng_.quitting() && !eng_.suspended()) host_->Frame(eng_);
}

int ScriptRunner::Run(std::istream& in, std::ostream& out) {
    int failed = 0;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        nlohmann::ordered_json answer = {{"line", number}, {"ok", true}};
        bool quit = false;
        try {
            nlohmann::json cmd = nlohmann::json::parse(line, nullptr, false);
            if (cmd.is_discarded() || !cmd.is_object()) throw CommandError("not a JSON object");
            std::string name = String(cmd, "cmd");
            if (name == "advance") {
                if (cmd.contains("seconds")) {
                    double s = Number(cmd, "seconds");
                    if (s < 0 || s > kMaxSeconds)
                        throw CommandError("\"seconds\" must be between 0 and 604800");
                    Advance(s);
                } else if (cmd.contains("frames")) {
                    double f = Number(cmd, "frames");
                    if (f < 0 || f > kMaxFrames || f != std::floor(f))
                        throw CommandError("\"frames\" must be a whole number from 0 to 10000000");
                    if (eng_.suspended())
                        eng_.wallClock().Advance(f * eng_.options().fixedStep);
                    else
                        for (long i = 0; i < static_cast<long>(f) && !eng_.quitting(); ++i)
                            host_->Frame(eng_);
                } else {
                    throw CommandError("advance needs \"seconds\" or \"frames\"");
                }
            } else if (name == "pointer") {
                std::string action = String(cmd, "action");
                glm::vec2 p(static_cast<float>(Number(cmd, "x")), static_cast<float>(Number(cmd, "y")));
                using A = ScriptHost::PointerAction;
                A a = action == "down"   ? A::Down
                      : action == "move" ? A::Move
                      : action == "up"   ? A::Up
                                         : throw CommandError("\"action\" must be down, move or up");
                host_->Pointer(eng_, a, p);
            } else if (name == "tap") {
                std::string path = String(cmd, "path");
                Target t = Locate(eng_, path, named_);
                if (!t.onScreen) throw CommandError(path + " is off the screen");
                if (!t.uncovered)
                    throw CommandError(path + " is covered by " +
                                       (t.hit ? t.hit->name() : std::string("nothing that takes taps")));
                host_->Pointer(eng_, ScriptHost::PointerAction::Down, t.point);
                host_->Pointer(eng_, ScriptHost::PointerAction::Up, t.point);
            } else if (name == "where") {
                // Where a finger would find the object, without touching it (a player scrolls to it).
                Target t = Locate(eng_, String(cmd, "path"), named_);
                answer["x"] = t.point.x;
                answer["y"] = t.point.y;
                answer["visible"] = t.onScreen && t.uncovered;
            } else if (name == "text") {
                std::string path = String(cmd, "path");
                engine::GameObject& go = Require(eng_, path, named_);
                auto* t = go.GetComponent<engine::Text>();
                if (!t) t = go.GetComponentInChildren<engine::Text>(true);
                if (!t) throw CommandError(path + " has no text");
                answer["text"] = t->text;
            } else if (name == "children") {
                // What is on the screen below an object, as a person would look for a button.
                nlohmann::json list = nlohmann::json::array();
                for (const auto& child : Require(eng_, String(cmd, "path"), named_).children())
                    if (!child->destroyed())
                        list.push_back({{"name", child->name()}, {"active", child->activeInHierarchy()}});
                answer["children"] = std::move(list);
            } else if (name == "active") {
                answer["active"] = Require(eng_, String(cmd, "path"), named_).activeInHierarchy();
            } else if (name == "probe") {
                std::string probe = String(cmd, "name");
                auto value = Probes::Instance().Read(probe);
                if (!value) throw CommandError("no probe " + probe);
                answer["value"] = *value;
            } else if (name == "clock") {
                double s = Number(cmd, "advance");
                if (std::abs(s) > 100.0 * 365 * 24 * 3600) throw CommandError("\"advance\" is out of range");
                eng_.wallClock().Advance(s);
            } else if (name == "focus") {
                if (!cmd.contains("value") || !cmd["value"].is_boolean())
                    throw CommandError("\"value\" must be true or false");
                bool focus = cmd["value"].get<bool>();
                bool saved = eng_.SetFocus(focus);
                if (!focus) SaveResult(answer, saved, eng_.prefs().problem());
            } else if (name == "ad") {
                std::string next = String(cmd, "next");
                using OrvoGames::AdOutcome;
                AdOutcome o = next == "complete" ? AdOutcome::Complete
                              : next == "cancel" ? AdOutcome::Cancel
                              : next == "unavailable"
                                  ? AdOutcome::Unavailable
                                  : throw CommandError("\"next\" must be complete, cancel or unavailable");
                OrvoGames::AdManager::Instance().SetNextOutcome(o);
            } else if (name == "screenshot") {
                std::string path = String(cmd, "path");
                if (!renderer_) throw CommandError("no renderer for screenshots");
                renderer_->RenderFrame(eng_.ui());
                if (!renderer_->SaveScreenshot(path)) throw CommandError("could not write " + path);
            } else if (name == "quit") {
                quit = true;
                SaveResult(answer, eng_.Quit(), eng_.prefs().problem());
            } else {
                throw CommandError("unknown command " + name);
            }
        } catch (const std::exception& e) {
            answer = {{"line", number}, {"ok", false}, {"error", e.what()}};
            ++failed;
        }
        if (answer.contains("saved") && !answer["saved"].get<bool>()) ++failed;
        // A stored text need not be valid UTF-8; it is answered with replacement characters.
        out << answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n' << std::flush;
        if (quit) break;
    }
    return failed;
}
