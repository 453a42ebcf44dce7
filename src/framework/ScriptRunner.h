#pragma once

#include <istream>
#include <ostream>

namespace engine {
class Engine;
class Renderer;
}  // namespace engine

// The automation script: one JSON command per line in, one JSON answer per line out (the format
// is in README.md). Runs the game that `engine` holds; `renderer` draws screenshots.
class ScriptRunner {
public:
    ScriptRunner(engine::Engine& engine, engine::Renderer* renderer) : eng_(engine), renderer_(renderer) {}

    // Returns the number of lines that failed.
    int Run(std::istream& in, std::ostream& out);

private:
    engine::Engine& eng_;
    engine::Renderer* renderer_;
};
