#pragma once

#include <SDL.h>
#include <glm/glm.hpp>

#include "game/ScriptRunner.h"

namespace engine {
class Engine;
class Renderer;
}  // namespace engine

// The window's events as the game's input: the mouse is the finger (touches arrive as mouse
// events too), for the UI and the scene alike; focus and app events are the phone's focus.
class WindowInput {
public:
    WindowInput(SDL_Window* window, engine::Renderer& renderer, engine::Engine& engine)
        : window_(window), renderer_(renderer), eng_(engine) {}

    // False when the window asks to quit. Without `followFocus` focus events are left out (a
    // script says itself when the game loses focus).
    bool Handle(const SDL_Event& ev, bool followFocus = true);
    // Window points to canvas units (HiDPI output pixels in between), and back.
    glm::vec2 ToCanvas(int x, int y) const;
    glm::ivec2 ToWindow(glm::vec2 canvas) const;
    SDL_Window* window() const { return window_; }
    // The window was uncovered since the last call: what it shows must be drawn again.
    bool TakeExposed();

private:
    glm::vec2 WindowToPixels() const;
    void FollowPresence();

    SDL_Window* window_;
    engine::Renderer& renderer_;
    engine::Engine& eng_;
    bool focused_ = true;
    bool shown_ = true;
    bool background_ = false;
    bool exposed_ = false;
};

// The automation script in the window: each frame is drawn and presented, and the pointer goes
// in as real SDL mouse events through the window's event queue, read back at once.
class WindowScriptHost final : public ScriptHost {
public:
    explicit WindowScriptHost(WindowInput& input, engine::Renderer& renderer)
        : input_(input), renderer_(renderer) {}

    void Frame(engine::Engine& engine) override;
    void Pointer(engine::Engine& engine, PointerAction action, glm::vec2 canvasPoint) override;

private:
    // Hands the queued events to the input; a quit request quits the game.
    void Drain(engine::Engine& engine);

    WindowInput& input_;
    engine::Renderer& renderer_;
    bool held_ = false;
    glm::ivec2 last_{0, 0};
};
