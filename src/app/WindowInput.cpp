/*
 * Turns SDL window, mouse and app events into pointer input for the UI and the scene and into the
 * game's focus state, and lets an automation script play through the same path. Positions go from
 * window points to output pixels to canvas units. Window and app events set flags that are merged
 * into one focus answer. The script host pushes its mouse events into the SDL queue and drains it
 * at once, so they meet the same handler as real ones.
 */
#include "WindowInput.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneLayer.h"

// Output pixels per window point on each axis: 800 pixels across a window 400 points wide give 2.
// Clamping the size to 1 keeps a zero size from dividing by zero.
glm::vec2 WindowInput::WindowToPixels() const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    return glm::vec2(renderer_.outputSize()) / glm::vec2(std::max(ww, 1), std::max(wh, 1));
}

glm::vec2 WindowInput::ToCanvas(int x, int y) const {
    return eng_.ui().ScreenToCanvas(glm::vec2(static_cast<float>(x), static_cast<float>(y)) *
                                    WindowToPixels());
}

// Rounds to whole points because SDL mouse events carry integers: canvas 101 at UI scale 3 and 2
// pixels per point is 151.5, sent as 152.
glm::ivec2 WindowInput::ToWindow(glm::vec2 canvas) const {
    glm::vec2 w = canvas * eng_.ui().scale() / WindowToPixels();
    return {static_cast<int>(std::lround(w.x)), static_cast<int>(std::lround(w.y))};
}

bool WindowInput::Handle(const SDL_Event& ev, bool followFocus) {
    if (ev.type == SDL_QUIT) return false;
    if (ev.type == SDL_WINDOWEVENT) {
        switch (ev.window.event) {
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                focused_ = true;
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                focused_ = false;
                break;
            case SDL_WINDOWEVENT_HIDDEN:
            case SDL_WINDOWEVENT_MINIMIZED:
                shown_ = false;
                break;
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
                shown_ = true;
                break;
            case SDL_WINDOWEVENT_EXPOSED:
                exposed_ = true;
                break;
            default:
                break;
        }
        if (followFocus) FollowPresence();
        if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            // The UI follows the renderer's size by itself; the scene's camera reads this.
            glm::ivec2 now = renderer_.outputSize();
            eng_.input().screenWidth = now.x;
            eng_.input().screenHeight = now.y;
        }
    }
    // The scene (camera drags) reads the same pointer as the UI.
    if (ev.type == SDL_MOUSEBUTTONDOWN && ev.button.button == SDL_BUTTON_LEFT) {
        glm::vec2 p = ToCanvas(ev.button.x, ev.button.y);
        eng_.ui().PointerDown(p);
        engine::FeedScenePointer(eng_, p, true);
    }
    if (ev.type == SDL_MOUSEMOTION) {
        glm::vec2 p = ToCanvas(ev.motion.x, ev.motion.y);
        bool held = (ev.motion.state & SDL_BUTTON_LMASK) != 0;
        // The UI hears of moves only during a drag; the scene gets hovering too, with held false.
        if (held) eng_.ui().PointerMove(p);
        engine::FeedScenePointer(eng_, p, held);
    }
    if (ev.type == SDL_MOUSEBUTTONUP && ev.button.button == SDL_BUTTON_LEFT) {
        glm::vec2 p = ToCanvas(ev.button.x, ev.button.y);
        eng_.ui().PointerUp(p);
        engine::FeedScenePointer(eng_, p, false);
    }
    if (ev.type == SDL_APP_WILLENTERBACKGROUND) background_ = true;
    if (ev.type == SDL_APP_DIDENTERFOREGROUND) background_ = false;
    // Needed a second time because app events, which set the background flag, skip the window
    // branch above.
    if (followFocus) FollowPresence();
    return true;
}

void WindowInput::FollowPresence() {
    // A hidden or minimised window is as away as one without focus; the game hears each change once.
    bool present = focused_ && shown_ && !background_;
    // Minimising a focused window reports absence at once; a focus loss after it finds the engine
    // already told and stops here.
    if (present == eng_.hasFocus()) return;
    eng_.SetFocus(present);
}

bool WindowInput::TakeExposed() {
    bool was = exposed_;
    exposed_ = false;
    return was;
}

void WindowScriptHost::Drain(engine::Engine& engine) {
    SDL_Event ev;
    // Focus flags are still tracked but not passed on, and a quit does not end the loop, so the
    // queue is emptied either way.
    while (SDL_PollEvent(&ev))
        if (!input_.Handle(ev, false)) engine.Quit();
}

void WindowScriptHost::Frame(engine::Engine& engine) {
    Drain(engine);
    if (engine.quitting()) return;
    engine.Frame();
    // Running in the background draws nothing.
    if (!engine.hasFocus()) return;
    renderer_.RenderFrame(engine.ui());
    renderer_.Present();
}

void WindowScriptHost::Pointer(engine::Engine& engine, PointerAction action, glm::vec2 canvasPoint) {
    glm::ivec2 at = input_.ToWindow(canvasPoint);
    SDL_Event ev{};
    Uint32 id = SDL_GetWindowID(input_.window());
    if (action == PointerAction::Move) {
        ev.type = SDL_MOUSEMOTION;
        ev.motion.windowID = id;
        // Handle recognises a drag by this mask, so held_ carries over from the last Down or Up.
        ev.motion.state = held_ ? SDL_BUTTON_LMASK : 0;
        ev.motion.x = at.x;
        ev.motion.y = at.y;
        ev.motion.xrel = at.x - last_.x;
        ev.motion.yrel = at.y - last_.y;
    } else {
        held_ = action == PointerAction::Down;
        ev.type = held_ ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        ev.button.windowID = id;
        ev.button.button = SDL_BUTTON_LEFT;
        ev.button.state = held_ ? SDL_PRESSED : SDL_RELEASED;
        ev.button.clicks = 1;
        ev.button.x = at.x;
        ev.button.y = at.y;
    }
    // Updated after presses too: Down at x 100, then Move to 130, gives xrel 30.
    last_ = at;
    SDL_PushEvent(&ev);
    Drain(engine);
}
