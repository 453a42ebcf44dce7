// The desktop runner: flags, the window or the headless loop, and the phone's callbacks.
#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>

#include "AppOptions.h"
#include "RunSetup.h"
#include "SaveTransferCli.h"
#include "ads/AdManager.h"
#include "framework/GameComponents.h"
#include "framework/Launch.h"
#include "framework/ScriptRunner.h"
#include "framework/Singleton.h"
#include "platform/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneLayer.h"
#include "refdata/DataCheck.h"

namespace {

std::filesystem::path FindAssets(const AppOptions& o) {
    if (o.assets) return *o.assets;
    if (char* base = SDL_GetBasePath()) {
        std::filesystem::path beside = std::filesystem::path(base) / "assets";
        SDL_free(base);
        if (std::filesystem::is_directory(beside)) return beside;
    }
    return FT_DEFAULT_ASSETS;
}

// The game, or with --scene only that scene template (no managers, no UI). False when the
// template cannot be made.
bool StartGame(engine::Engine& eng, const AppOptions& o) {
    RegisterGameComponents(eng.components());
    if (o.scene) {
        if (!eng.templates().Instantiate(*o.scene)) {
            std::cerr << "Scene template not found or not valid: " << *o.scene << "\n";
            return false;
        }
        return true;
    }
    eng.scene().Create("Launch")->AddComponent<Launch>();
    return true;
}

std::string UiFont(const AppOptions& o) {
    return o.font ? *o.font : engine::FindFontFile("DejaVu Sans");
}

// The phone's portrait shape at half the reference size.
constexpr int kWidth = 540;
constexpr int kHeight = 960;

int RunHeadless(engine::Engine& eng, const AppOptions& o) {
    auto renderer = engine::Renderer::Headless(kWidth, kHeight, UiFont(o));
    eng.ui().SetScreenSize(kWidth, kHeight);
    eng.input().screenWidth = kWidth;
    eng.input().screenHeight = kHeight;
    std::optional<engine::SceneLayer> scene;
    if (renderer) scene.emplace(eng, *renderer);
    if (!StartGame(eng, o)) return 1;
    int status = 0;
    if (o.script) {
        std::ifstream in(*o.script);
        if (!in) {
            std::cerr << "Script not readable: " << *o.script << "\n";
            return 1;
        }
        ScriptRunner runner(eng, renderer.get());
        status = runner.Run(in, std::cout) > 0 ? 1 : 0;
    } else {
        eng.RunFor(o.seconds);
    }
    if (o.screenshot) {
        if (!renderer) return 1;
        renderer->RenderFrame(eng.ui());
        if (!renderer->SaveScreenshot(*o.screenshot)) status = 1;
    }
    if (FinalStatus(eng, eng.Quit()) != 0) status = 1;
    return status;
}

int CheckData(const std::filesystem::path& assets) {
    engine::Log::SetStderr(false);
    engine::EngineOptions eo;
    eo.assets = assets;
    engine::Engine eng(eo);
    auto problems = DataCheck::Run();
    for (const auto& p : problems) std::cout << p.ToString() << "\n";
    std::cout << (problems.empty() ? "Balance tables OK" : std::to_string(problems.size()) + " problem(s)")
              << "\n";
    return problems.empty() ? 0 : 1;
}

// The display is open (OpenDisplay).
int RunWindow(engine::Engine& eng, const AppOptions& o) {
    SDL_Window* window = SDL_CreateWindow("Farm Tower", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540,
                                          960, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        std::cerr << "No window could be opened (" << SDL_GetError() << ").\n"
                  << "Run without a window instead: farmtower --headless --seconds 60\n";
        SDL_Quit();
        return 1;
    }
    auto renderer = engine::Renderer::ForWindow(window, UiFont(o));
    if (!renderer) {
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }
    // Window points to output pixels (HiDPI) to canvas units.
    auto toCanvas = [&](int x, int y) {
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        glm::vec2 px = glm::vec2(static_cast<float>(x), static_cast<float>(y)) *
                       (glm::vec2(renderer->outputSize()) / glm::vec2(std::max(ww, 1), std::max(wh, 1)));
        return eng.ui().ScreenToCanvas(px);
    };
    glm::ivec2 size = renderer->outputSize();
    eng.ui().SetScreenSize(size.x, size.y);
    eng.input().screenWidth = size.x;
    eng.input().screenHeight = size.y;
    std::optional<engine::SceneLayer> scene(std::in_place, eng, *renderer);
    if (!StartGame(eng, o)) {
        scene.reset();
        renderer.reset();
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }
    bool running = true;
    while (running) {
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) {
            if (ev.type == SDL_QUIT) running = false;
            if (ev.type == SDL_WINDOWEVENT) {
                if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) eng.SetFocus(true);
                if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) eng.SetFocus(false);
                if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    // The UI follows the renderer's size by itself; the scene's camera reads this.
                    glm::ivec2 now = renderer->outputSize();
                    eng.input().screenWidth = now.x;
                    eng.input().screenHeight = now.y;
                }
            }
            // Touches arrive as mouse events too (SDL's default), so the mouse is the finger.
            // The scene (camera drags) reads the same pointer as the UI.
            if (ev.type == SDL_MOUSEBUTTONDOWN && ev.button.button == SDL_BUTTON_LEFT) {
                glm::vec2 p = toCanvas(ev.button.x, ev.button.y);
                eng.ui().PointerDown(p);
                engine::FeedScenePointer(eng, p, true);
            }
            if (ev.type == SDL_MOUSEMOTION) {
                glm::vec2 p = toCanvas(ev.motion.x, ev.motion.y);
                bool held = (ev.motion.state & SDL_BUTTON_LMASK) != 0;
                if (held) eng.ui().PointerMove(p);
                engine::FeedScenePointer(eng, p, held);
            }
            if (ev.type == SDL_MOUSEBUTTONUP && ev.button.button == SDL_BUTTON_LEFT) {
                glm::vec2 p = toCanvas(ev.button.x, ev.button.y);
                eng.ui().PointerUp(p);
                engine::FeedScenePointer(eng, p, false);
            }
            if (ev.type == SDL_APP_WILLENTERBACKGROUND) eng.SetFocus(false);
            if (ev.type == SDL_APP_DIDENTERFOREGROUND) eng.SetFocus(true);
        }
        // A save import ends this game; main starts a fresh one on the new save.
        if (eng.restartRequested()) running = false;
        if (!running) break;
        eng.Frame();
        renderer->RenderFrame(eng.ui());
        renderer->Present();
    }
    int status = FinalStatus(eng, eng.Quit());
    scene.reset();
    renderer.reset();
    SDL_DestroyWindow(window);
    SDL_Quit();
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    AppOptions opts;
    if (auto exitCode = ParseAppOptions(argc, argv, opts)) return *exitCode;

    engine::Log::SetLevel(opts.logLevel == "error"     ? engine::LogLevel::Error
                          : opts.logLevel == "warning" ? engine::LogLevel::Warning
                                                       : engine::LogLevel::Info);
    // Everything that can refuse the run does so before the save is touched.
    std::filesystem::path assets = FindAssets(opts);
    if (auto why = RefuseAssets(assets, !opts.scene)) {
        std::cerr << *why << " (give one with --assets DIR)\n";
        return 1;
    }
    if (opts.checkData) return CheckData(assets);
    std::optional<RunFiles> files = ChooseRunFiles(opts);
    if (!files) return 1;
    if (auto transfer = RunSaveTransfer(opts, files->save, std::cin, std::cout, std::cerr)) return *transfer;
    if (!opts.headless && !OpenDisplay()) return 1;
    engine::Log::SetFile(files->log);

    engine::EngineOptions eo;
    eo.assets = assets;
    eo.dataDir = files->dataDir;
    eo.analyticsFile = files->analytics;
    eo.saveFile = files->save;
    eo.virtualTime = opts.headless;
    eo.seed = opts.seedGiven ? opts.seed : std::random_device{}();
    OrvoGames::AdManager::SetDefaultMode(opts.ads == "instant"       ? OrvoGames::AdMode::Instant
                                         : opts.ads == "unavailable" ? OrvoGames::AdMode::Unavailable
                                                                     : OrvoGames::AdMode::Simulated);
    for (;;) {
        int status = 0;
        bool restart = false;
        {
            engine::Engine eng(eo);
            status = opts.headless ? RunHeadless(eng, opts) : RunWindow(eng, opts);
            // Headless runs end with the run; only a player in the window gets the fresh game.
            restart = !opts.headless && eng.restartRequested();
        }
        if (!restart) return status;
        singletons::ResetAll();
        engine::Log::Info("Restarting on the imported save");
        if (!OpenDisplay()) return 1;  // the window run closed the display
    }
}
