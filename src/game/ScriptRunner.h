#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class Engine;
class GameObject;
class Renderer;
}  // namespace engine

// The objects of a name anywhere in the scene, in hierarchy order, as paths look them up; kept
// while the scene's structure (objects coming, going, moving, renamed) stays as it was.
struct NamedObjects {
    std::uint64_t revision = ~std::uint64_t{0};
    std::unordered_map<std::string, std::vector<engine::GameObject*>> byName;
};

// How the script's frames and pointer reach the game. This one drives the engine directly (no
// window); the window runner's host draws every frame and sends the pointer as real window events.
class ScriptHost {
public:
    enum class PointerAction { Down, Move, Up };
    virtual ~ScriptHost() = default;
    virtual void Frame(engine::Engine& engine);
    // A canvas point (1080 x 1920 reference units, y down) for the UI and the scene's input.
    virtual void Pointer(engine::Engine& engine, PointerAction action, glm::vec2 canvasPoint);
};

// The automation script: one JSON command per line in, one JSON answer per line out (the format
// is in docs/AUTOMATION.md). Runs the game that `engine` holds; `renderer` draws screenshots; `host`
// (default: the engine directly) runs the frames and takes the pointer.
class ScriptRunner {
public:
    ScriptRunner(engine::Engine& engine, engine::Renderer* renderer, ScriptHost* host = nullptr)
        : eng_(engine), renderer_(renderer), host_(host ? host : &direct_) {}

    // Returns the number of lines that failed.
    int Run(std::istream& in, std::ostream& out);

private:
    void Advance(double seconds);

    engine::Engine& eng_;
    engine::Renderer* renderer_;
    ScriptHost direct_;
    ScriptHost* host_;
    NamedObjects named_;
};
