/*
 * Drives the running game from a text script. Run reads one line at a time, parses it as a JSON
 * object, picks a branch by its "cmd" text and writes one JSON answer. The helpers above it fetch
 * arguments and find scene objects, and throw CommandError when they cannot; Run catches that, so
 * one bad line yields an error answer and the script goes on. Frames and pointer events pass
 * through host_, while the other commands reach the engine, probes, ads or renderer directly.
 */
#include "framework/ScriptRunner.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <stdexcept>
#include <string>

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

// Seven days, 604800 seconds. Run's error text spells the number out, so change both together; the
// same holds for the frame limit below.
constexpr double kMaxSeconds = 7 * 24 * 3600.0;
constexpr long kMaxFrames = 10'000'000;

// Callers test ranges with < and >, which NaN would slip through, so only finite numbers leave
// here. The contains check must come first, because indexing a const JSON object with an absent
// key is undefined.
double Number(const nlohmann::json& cmd, const char* key) {
    if (!cmd.contains(key) || !cmd[key].is_number()) throw CommandError(std::string("\"") + key + "\" must be a number");
    double v = cmd[key].get<double>();
    if (!std::isfinite(v)) throw CommandError(std::string("\"") + key + "\" must be finite");
    return v;
}

std::string String(const nlohmann::json& cmd, const char* key) {
    if (!cmd.contains(key) || !cmd[key].is_string()) throw CommandError(std::string("\"") + key + "\" must be a text");
    return cmd[key].get<std::string>();
}

// Depth first, the object itself before its children. A destroyed object is passed over, but its
// children are still searched.
engine::GameObject* FindAnywhere(engine::GameObject& go, std::string_view name) {
    if (go.name() == name && !go.destroyed()) return &go;
    for (auto& child : go.children())
        if (auto* found = FindAnywhere(*child, name)) return found;
    return nullptr;
}

// "Root/Child": a root object by name, else any object of the first step's name (windows sit
// under the UI layers), then the rest of the path below it.
engine::GameObject* FindPath(engine::Engine& eng, const std::string& path) {
    if (auto* direct = eng.scene().Find(path)) return direct;
    auto slash = path.find('/');
    // "Shop/Buy" gives "Shop" here and "Buy" for the search below it; without a slash the whole
    // path is the first step.
    std::string first = path.substr(0, slash);
    for (auto& root : eng.scene().roots()) {
        engine::GameObject* top = FindAnywhere(*root, first);
        if (!top) continue;
        if (slash == std::string::npos) return top;
        // Only the first match under each root is tried; if the rest of the path is not below it,
        // the search moves on to the next root.
        if (auto* found = top->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

engine::GameObject& Require(engine::Engine& eng, const std::string& path) {
    auto* go = FindPath(eng, path);
    if (!go) throw CommandError("no object at " + path);
    return *go;
}

// A ray may hit a child of the target, such as a label on a button, so the walk goes up through
// the parents. A null hit is within nothing.
bool IsWithin(const engine::GameObject* hit, const engine::GameObject& target) {
    for (const engine::GameObject* o = hit; o; o = o->parent())
        if (o == &target) return true;
    return false;
}

}  // namespace

void ScriptHost::Frame(engine::Engine& engine) { engine.Frame(); }

void ScriptHost::Pointer(engine::Engine& engine, PointerAction action, glm::vec2 p) {
    if (action == PointerAction::Down) engine.ui().PointerDown(p);
    if (action == PointerAction::Move) engine.ui().PointerMove(p);
    if (action == PointerAction::Up) engine.ui().PointerUp(p);
    // The scene (camera drags) reads the same pointer; a move keeps the button as it is.
    bool held = action == PointerAction::Move ? engine.input().primaryHeld : action == PointerAction::Down;
    engine::FeedScenePointer(engine, p, held);
}

// As Engine::RunFor, one host frame at a time.
void ScriptRunner::Advance(double seconds) {
    // The end is in game time, so the number of frames depends on what each one adds. The small
    // slack absorbs rounding: from 0, ten steps of 0.1 sum to just under 1.0, and without it an
    // eleventh frame would run.
    double end = eng_.time().time() + seconds;
    while (eng_.time().time() + 1e-9 < end && !eng_.quitting()) host_->Frame(eng_);
}

int ScriptRunner::Run(std::istream& in, std::ostream& out) {
    int failed = 0;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank lines get no answer but are counted, so "line" in an answer matches the line's
        // place in the script.
        ++number;
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        nlohmann::ordered_json answer = {{"line", number}, {"ok", true}};
        bool quit = false;
        try {
            // With exceptions off, bad JSON comes back as a discarded value, and the answer
            // carries the short message below instead of the parser's.
            nlohmann::json cmd = nlohmann::json::parse(line, nullptr, false);
            if (cmd.is_discarded() || !cmd.is_object()) throw CommandError("not a JSON object");
            std::string name = String(cmd, "cmd");
            if (name == "advance") {
                if (cmd.contains("seconds")) {
                    double s = Number(cmd, "seconds");
                    if (s < 0 || s > kMaxSeconds) throw CommandError("\"seconds\" must be between 0 and 604800");
                    Advance(s);
                } else if (cmd.contains("frames")) {
                    double f = Number(cmd, "frames");
                    // 3.0 passes and 2.5 does not. The range test also keeps the cast to long
                    // below within bounds.
                    if (f < 0 || f > kMaxFrames || f != std::floor(f))
                        throw CommandError("\"frames\" must be a whole number from 0 to 10000000");
                    for (long i = 0; i < static_cast<long>(f) && !eng_.quitting(); ++i) host_->Frame(eng_);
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
                engine::GameObject& go = Require(eng_, path);
                // The checks run from the object to the screen so that the answer names the first
                // obstacle: inactive, no canvas, behind the camera, off screen, covered.
                if (!go.activeInHierarchy()) throw CommandError(path + " is inactive");
                if (!eng_.ui().RectOf(go)) throw CommandError(path + " is not on a canvas");
                // World-space panels are reached through the camera, as a finger would.
                auto point = eng_.ui().ScreenPointOf(go);
                if (!point) throw CommandError(path + " is not in front of the camera");
                glm::vec2 c = *point;
                glm::vec2 screen = eng_.ui().canvasSize();
                // The far edges are outside: on a canvas 1080 wide, x = 1079.5 is accepted and x =
                // 1080 is refused.
                if (c.x < 0 || c.y < 0 || c.x >= screen.x || c.y >= screen.y)
                    throw CommandError(path + " is off the screen");
                // The press goes to whatever lies under the point, so a tap is sent only when that
                // is the target or something inside it.
                engine::GameObject* hit = eng_.ui().Raycast(c);
                if (!IsWithin(hit, go))
                    throw CommandError(path + " is covered by " + (hit ? hit->name() : std::string("nothing that takes taps")));
                // Press and release share one point, with no frame run between them.
                host_->Pointer(eng_, ScriptHost::PointerAction::Down, c);
                host_->Pointer(eng_, ScriptHost::PointerAction::Up, c);
            } else if (name == "text") {
                std::string path = String(cmd, "path");
                engine::GameObject& go = Require(eng_, path);
                auto* t = go.GetComponent<engine::Text>();
                // The object's own text wins; its children are searched only when it has none.
                if (!t) t = go.GetComponentInChildren<engine::Text>(true);
                if (!t) throw CommandError(path + " has no text");
                answer["text"] = t->text;
            } else if (name == "active") {
                answer["active"] = Require(eng_, String(cmd, "path")).activeInHierarchy();
            } else if (name == "probe") {
                std::string probe = String(cmd, "name");
                auto value = Probes::Instance().Read(probe);
                if (!value) throw CommandError("no probe " + probe);
                answer["value"] = *value;
            } else if (name == "clock") {
                double s = Number(cmd, "advance");
                // The limit is 100 years of 365 days in either direction, so a negative value may
                // turn the wall clock back. No frame runs here.
                if (std::abs(s) > 100.0 * 365 * 24 * 3600) throw CommandError("\"advance\" is out of range");
                eng_.wallClock().Advance(s);
            } else if (name == "focus") {
                if (!cmd.contains("value") || !cmd["value"].is_boolean()) throw CommandError("\"value\" must be true or false");
                eng_.SetFocus(cmd["value"].get<bool>());
            } else if (name == "ad") {
                std::string next = String(cmd, "next");
                using OrvoGames::AdOutcome;
                AdOutcome o = next == "complete"      ? AdOutcome::Complete
                              : next == "cancel"      ? AdOutcome::Cancel
                              : next == "unavailable" ? AdOutcome::Unavailable
                                                      : throw CommandError("\"next\" must be complete, cancel or unavailable");
                OrvoGames::AdManager::Instance().SetNextOutcome(o);
            } else if (name == "screenshot") {
                std::string path = String(cmd, "path");
                if (!renderer_) throw CommandError("no renderer for screenshots");
                // Drawn anew before saving, so the picture shows the effect of the commands before
                // it even when no frame has run since.
                renderer_->RenderFrame(eng_.ui());
                if (!renderer_->SaveScreenshot(path)) throw CommandError("could not write " + path);
            } else if (name == "quit") {
                // Only a flag, so that this line's answer is still written before the loop ends.
                quit = true;
            } else {
                throw CommandError("unknown command " + name);
            }
        } catch (const std::exception& e) {
            // The whole answer is replaced, dropping any result field already set. Changes the
            // command made to the game before it failed remain.
            answer = {{"line", number}, {"ok", false}, {"error", e.what()}};
            ++failed;
        }
        // Flushed per line, so a program that waits for each answer before sending its next
        // command is not left hanging.
        out << answer.dump() << '\n' << std::flush;
        if (quit) break;
    }
    return failed;
}
