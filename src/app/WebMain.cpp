// The browser runner: the same game and per-frame step as the desktop window, driven by the
// browser's animation frames (emscripten_set_main_loop) instead of a loop of our own. The page
// (web/boot.js) mounts the save folder on IndexedDB before main runs and syncs it.
#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "WindowInput.h"
#include "ads/AdManager.h"
#include "game/GameComponents.h"
#include "game/GameStateMgr.h"
#include "game/Launch.h"
#include "game/ScriptRunner.h"
#include "platform/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/FrameLoop.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneLayer.h"

// web/library.js
extern "C" void ft_audio_helpers();
// A software-drawn frame (ARGB8888 words, as the game's pictures) into the page's canvas.
extern "C" void ft_put_frame(int width, int height, const void* pixels, int pitch);

namespace {

// Page settings read once from the page (see web/boot.js).
struct WebSettings {
    bool storage = true;    // IndexedDB answered; otherwise the save folder cannot be written
    bool fixed = false;     // tests: the virtual clock, frames only through the script
    bool software = false;  // the page found WebGL drawn on the CPU (or none)
    std::uint64_t seed = 1;
    std::string saveName = "save";
    std::string language;  // the browser's, for a first start
};

// Takes a text the page's script copied into the wasm heap.
std::string TakeText(int address) {
    auto* text = reinterpret_cast<char*>(static_cast<std::intptr_t>(address));
    std::string out;
    if (text) {
        out = text;
        std::free(text);
    }
    return out;
}

WebSettings ReadSettings() {
    WebSettings s;
    s.storage = EM_ASM_INT({ return Module.ftStorage ? 1 : 0; }) != 0;
    s.fixed = EM_ASM_INT({ return Module.ftFixed ? 1 : 0; }) != 0;
    s.software = EM_ASM_INT({ return Module.ftSoftware ? 1 : 0; }) != 0;
    s.seed = static_cast<std::uint64_t>(EM_ASM_DOUBLE({ return Module.ftSeed; }));
    if (auto name = TakeText(EM_ASM_INT({
            var n = lengthBytesUTF8(Module.ftSaveName) + 1;
            var p = _malloc(n);
            stringToUTF8(Module.ftSaveName, p, n);
            return p;
        }));
        !name.empty())
        s.saveName = name;
    s.language = TakeText(EM_ASM_INT({
        var t = navigator.language || "";
        var n = lengthBytesUTF8(t) + 1;
        var p = _malloc(n);
        stringToUTF8(t, p, n);
        return p;
    }));
    return s;
}

// Sums of the time the animation frames took: the game's step with its drawing, and the
// present (in software: the picture into the canvas).
class FrameTimes {
public:
    void Add(double step, double present, bool drawn) {
        ++frames_;
        drawn_ += drawn ? 1 : 0;
        step_ += step;
        present_ += present;
    }
    std::string Take() {
        std::ostringstream out;
        out << R"({"frames":)" << frames_ << R"(,"drawn":)" << drawn_ << R"(,"step":)" << step_
            << R"(,"present":)" << present_ << "}";
        *this = FrameTimes();
        return out.str();
    }

private:
    long frames_ = 0, drawn_ = 0;
    double step_ = 0.0, present_ = 0.0;
};

class WebApp {
public:
    explicit WebApp(const WebSettings& settings) : settings_(settings) {}

    bool Start() {
        engine::EngineOptions eo;
        eo.assets = "/assets";
        // Without storage the save lies in a folder the page made read-only: the game plays and
        // says that progress is not being saved.
        eo.saveFile = (settings_.storage ? "/save/" : "/nosave/") + settings_.saveName + ".db";
        eo.dataDir = "/tmp/farmtower";
        eo.prefs.wal = false;  // no shared memory on the browser's file system
        eo.virtualTime = settings_.fixed;
        eo.seed = settings_.seed;
        engine::Log::SetFile("/tmp/farmtower/farmtower.log");
        eng_ = std::make_unique<engine::Engine>(eo);
        eng_->device().SetSystemLocale(settings_.language);
        window_ = SDL_CreateWindow("Farm Tower", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 540, 960,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) return false;
        if (!MakeRenderer()) return false;
        RegisterGameComponents(eng_->components());
        eng_->scene().Create("Launch")->AddComponent<Launch>();
        // frames come only from the script there, so it may begin at once
        if (settings_.fixed) MarkReady();
        return true;
    }

    // One animation frame of the browser: the desktop window loop's body.
    void Step() {
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) {
            if (ev.type == SDL_RENDER_TARGETS_RESET || ev.type == SDL_RENDER_DEVICE_RESET) {
                scene_->ForgetPanelPictures();
                renderer_->ForgetComposedSlices();
            }
            // focus follows the page's visibility (SetFocus below), not the canvas's
            input_->Handle(ev, false);
        }
        if (eng_->quitting()) return;  // a script's quit: the game has saved and stopped
        // A save import ends this game: the page reloads on the new save once it is stored.
        if (eng_->restartRequested()) {
            if (!restarting_) EM_ASM({ Module.ftRestart(); });
            restarting_ = true;
            return;
        }
        // the software picture follows the canvas's pixel size (resize, turning the phone)
        if (settings_.software && PixelSize() != renderer_->outputSize() && !MakeRenderer()) {
            EM_ASM({ Module.ftFailed("display"); });
            emscripten_cancel_main_loop();
            return;
        }
        FollowScreen();
        double t0 = emscripten_get_now();
        bool drawn = false;
        if (settings_.fixed) {
            drawn = renderer_->RenderFrameIfChanged(eng_->ui());
            if (drawn) renderer_->Present();
        } else {
            // only a changed picture is drawn: an unchanged canvas keeps showing the last one
            drawn = loop_->Step().drawn;
        }
        double t1 = emscripten_get_now();
        if (SDL_Surface* frame = renderer_->surface(); drawn && frame)
            ft_put_frame(frame->w, frame->h, frame->pixels, frame->pitch);
        double t2 = emscripten_get_now();
        times_.Add(t1 - t0, t2 - t1, drawn);
        if (!ready_ && GameStateMgr::Instance().curState == GameState::Main) MarkReady();
    }

    void SetFocus(bool focus) {
        if (focus == focus_) return;
        focus_ = focus;
        eng_->SetFocus(focus);
    }

    // One automation line (docs/AUTOMATION.md's format); the answer line without its newline.
    std::string Run(const std::string& line) {
        std::istringstream in(line + "\n");
        std::ostringstream out;
        ScriptRunner runner(*eng_, renderer_.get());
        runner.Run(in, out);
        std::string answer = out.str();
        while (!answer.empty() && answer.back() == '\n') answer.pop_back();
        return answer;
    }

    // Where the frames' time went since the last call (milliseconds in the game, drawing and
    // presenting), as a JSON object; for bench/web_fps.sh.
    std::string TakeFrameTimes() { return times_.Take(); }

    // A canvas point as page (CSS) pixels from the canvas's top left.
    glm::ivec2 ToPage(glm::vec2 canvas) const { return input_ ? input_->ToWindow(canvas) : glm::ivec2(0, 0); }

private:
    // The canvas's size in pixels (its page size times the pixel ratio boot.js allows).
    glm::ivec2 PixelSize() const {
        int w = 0, h = 0;
        SDL_GetWindowSizeInPixels(window_, &w, &h);
        return {std::max(w, 1), std::max(h, 1)};
    }

    // The renderer, and what draws through it: the window's (WebGL), or without a GPU SDL's
    // software renderer into a picture of the canvas's pixel size that goes into a 2D canvas
    // (SDL's own software window in the browser fills only the page-pixel corner of the canvas).
    bool MakeRenderer() {
        loop_.reset();
        scene_.reset();
        input_.reset();
        renderer_.reset();
        const std::string font = "/assets/fonts/DejaVuSans.ttf";
        if (settings_.software) {
            glm::ivec2 size = PixelSize();
            renderer_ = engine::Renderer::Headless(size.x, size.y, font);
            if (renderer_) engine::Log::Info("Window renderer: software into the page's 2D canvas");
        } else {
            renderer_ = engine::Renderer::ForWindow(window_, font, false);
        }
        if (!renderer_) return false;
        renderer_->text().AddShippedFallbacks(eng_->options().assets.string());
        input_.emplace(window_, *renderer_, *eng_);
        FollowScreen();
        scene_.emplace(*eng_, *renderer_);
        loop_.emplace(*eng_, *renderer_);
        return true;
    }

    void MarkReady() {
        ready_ = true;
        EM_ASM({ Module.ftReady(); });
    }

    // The canvas follows the page (resize, turning the phone); the scene's camera reads this.
    void FollowScreen() {
        glm::ivec2 size = renderer_->outputSize();
        eng_->ui().SetScreenSize(size.x, size.y);
        eng_->input().screenWidth = size.x;
        eng_->input().screenHeight = size.y;
    }

    WebSettings settings_;
    FrameTimes times_;
    std::unique_ptr<engine::Engine> eng_;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<engine::Renderer> renderer_;
    std::optional<WindowInput> input_;
    std::optional<engine::SceneLayer> scene_;
    std::optional<engine::FrameLoop> loop_;
    bool ready_ = false;
    bool focus_ = true;
    bool restarting_ = false;
};

// The page's calls reach the one running game through this handle.
WebApp* running = nullptr;

void StepRunning(void* app) {
    static_cast<WebApp*>(app)->Step();
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* ft_run(const char* line) {
    static std::string answer;
    answer = running ? running->Run(line) : R"({"ok":false,"error":"the game is not running"})";
    return answer.c_str();
}

EMSCRIPTEN_KEEPALIVE void ft_focus(int focus) {
    if (running) running->SetFocus(focus != 0);
}

EMSCRIPTEN_KEEPALIVE const char* ft_frame_times() {
    static std::string answer;
    answer = running ? running->TakeFrameTimes() : "{}";
    return answer.c_str();
}

// x and y packed as x * 65536 + y (page pixels; both below 65536).
EMSCRIPTEN_KEEPALIVE int ft_to_page(float x, float y) {
    if (!running) return -1;
    glm::ivec2 p = running->ToPage({x, y});
    return p.x * 65536 + p.y;
}
}

int main() {
    ft_audio_helpers();
    engine::Log::SetLevel(engine::LogLevel::Info);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        engine::Log::Error(std::string("SDL could not start: ") + SDL_GetError());
        return 1;
    }
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    OrvoGames::AdManager::SetDefaultMode(OrvoGames::AdMode::Simulated);
    WebApp app(ReadSettings());
    if (!app.Start()) {
        EM_ASM({ Module.ftFailed("display"); });
        return 1;
    }
    running = &app;
    // Never returns: `app` stays alive on this stack while the browser calls StepRunning.
    emscripten_set_main_loop_arg(StepRunning, &app, 0, true);
    return 0;
}
