// The desktop runner: flags, the window or the headless loop, and the phone's callbacks.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "AppOptions.h"
#include "RunSetup.h"
#include "SaveTransferCli.h"
#include "WindowInput.h"
#include "ads/AdManager.h"
#include "framework/Singleton.h"
#include "game/GameComponents.h"
#include "game/Launch.h"
#include "game/ScriptRunner.h"
#include "platform/Engine.h"
#include "platform/log/Log.h"
#include "platform/prefs/SaveLock.h"
#include "platform/render/FrameLoop.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneLayer.h"
#include "platform/render/WindowSceneLayer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "refdata/DataCheck.h"
#include "refdata/RefDataMgr.h"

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

// The locale the player's system runs in, by POSIX precedence.
std::string SystemLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value) return value;
    return {};
}

std::string UiFont(const AppOptions& o) {
    return o.font ? *o.font : engine::FindFontFile("DejaVu Sans");
}

// The exit status of a script run. "-" reads standard input, so that another program can play
// a line at a time and read each answer before it writes the next line.
int RunScript(ScriptRunner& runner, const std::filesystem::path& path) {
    if (path == "-") return runner.Run(std::cin, std::cout) > 0 ? 1 : 0;
    std::ifstream in(path);
    if (!in) {
        std::cerr << "Script not readable: " << path.string() << "\n";
        return 1;
    }
    return runner.Run(in, std::cout) > 0 ? 1 : 0;
}

int RunHeadless(engine::Engine& eng, const AppOptions& o) {
    // A plain run draws nothing: no picture, no font (finding one costs as much as the start).
    std::unique_ptr<engine::Renderer> renderer;
    if (o.script || o.screenshot) renderer = engine::Renderer::Headless(o.width, o.height, UiFont(o));
    if (renderer) renderer->text().AddShippedFallbacks(eng.options().assets.string());
    eng.ui().SetScreenSize(o.width, o.height);
    eng.input().screenWidth = o.width;
    eng.input().screenHeight = o.height;
    std::optional<engine::SceneLayer> scene;
    if (renderer) scene.emplace(eng, *renderer);
    if (!StartGame(eng, o)) return 1;
    int status = 0;
    if (o.script) {
        ScriptRunner runner(eng, renderer.get());
        status = RunScript(runner, *o.script);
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
    SDL_Window* window = SDL_CreateWindow("Farm Tower", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          o.width, o.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        std::cerr << "No window could be opened (" << SDL_GetError() << ").\n"
                  << "Run without a window instead: farmtower --headless --seconds 60\n";
        SDL_Quit();
        return 1;
    }
    // A script runs as fast as it can, not at the display's pace.
    auto renderer = engine::Renderer::ForWindow(window, UiFont(o), !o.script);
    if (!renderer) {
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }
    renderer->text().AddShippedFallbacks(eng.options().assets.string());
    WindowInput input(window, *renderer, eng);
    glm::ivec2 size = renderer->outputSize();
    eng.ui().SetScreenSize(size.x, size.y);
    eng.input().screenWidth = size.x;
    eng.input().screenHeight = size.y;
    // The scene is filled in software as headless and shown as one texture (the window renderer's
    // geometry path costs several times as much).
    std::optional<engine::WindowSceneLayer> scene(std::in_place, eng, *renderer, UiFont(o));
    if (!StartGame(eng, o)) {
        scene.reset();
        renderer.reset();
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }
    int status = 0;
    if (o.script) {
        // The script in the window: the same virtual clock and answers as without one.
        WindowScriptHost host(input, *renderer);
        ScriptRunner runner(eng, renderer.get(), &host);
        status = RunScript(runner, *o.script);
        if (o.screenshot) {
            renderer->RenderFrame(eng.ui());
            if (!renderer->SaveScreenshot(*o.screenshot)) status = 1;
        }
    }
    bool running = !o.script;
    engine::FrameLoop loop(eng, *renderer);
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(window, &mode) == 0) loop.SetRefreshRate(mode.refresh_rate);
    auto handle = [&](const SDL_Event& ev) {
        // the pictures kept in render targets are gone with them: made again next frame
        if (ev.type == SDL_RENDER_TARGETS_RESET || ev.type == SDL_RENDER_DEVICE_RESET) {
            scene->ForgetTextures();
            renderer->ForgetComposedSlices();
            loop.Redraw();
        }
        if (!input.Handle(ev)) running = false;
        if (input.TakeExposed()) loop.Redraw();
    };
    while (running) {
        // Sleep until the next step is due (our own pace: no vsync, or nothing to present), waking
        // for events on the way.
        SDL_Event ev;
        for (double wait = loop.WaitSeconds(); running && wait > 0; wait = loop.WaitSeconds()) {
            if (SDL_WaitEventTimeout(&ev, std::max(1, static_cast<int>(wait * 1000.0)))) handle(ev);
        }
        while (SDL_PollEvent(&ev)) handle(ev);
        // A save import ends this game; main starts a fresh one on the new save.
        if (eng.restartRequested()) running = false;
        if (!running) break;
        loop.Step();
    }
    if (!o.script)
        engine::Log::Info("Window frames: " + std::to_string(loop.steps()) + " steps, " +
                          std::to_string(loop.framesDrawn()) + " drawn in " +
                          std::to_string(static_cast<long>(eng.time().unscaledTime())) + " s");
    if (FinalStatus(eng, eng.Quit()) != 0) status = 1;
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
    bool transfer = opts.exportSave || opts.importSave;
    if (opts.font && !transfer) {
        if (auto why = RefuseFont(*opts.font)) {
            std::cerr << "Font " << *opts.font << " refused: " << *why
                      << " (leave out --font for the default)\n";
            return 1;
        }
    }
    std::optional<GameAssetCheck> checked;
    if (!transfer && !opts.scene) {
        checked = RefuseGameAssets(assets);
        const auto& problems = checked->problems;
        if (!problems.empty()) {
            std::cerr << "The assets in " << assets.string() << " cannot run the game:\n";
            for (std::size_t i = 0; i < problems.size() && i < 20; ++i)
                std::cerr << "  " << problems[i] << "\n";
            if (problems.size() > 20) std::cerr << "  ... and " << problems.size() - 20 << " more\n";
            return 1;
        }
    }
    std::optional<RunFiles> files = ChooseRunFiles(opts);
    if (!files) return 1;
    // One game per save, held until this process ends (across a restart after an import).
    engine::SaveLock lock(files->save);
    if (lock.inUse()) {
        std::cerr << engine::SaveLock::kInUse << " (" << files->save.string() << ").\n";
        return 1;
    }
    if (auto status = RunSaveTransfer(opts, files->save, std::cin, std::cout, std::cerr)) return *status;
    if (!opts.headless && !OpenDisplay()) return 1;
    engine::Log::SetFile(files->log);

    engine::EngineOptions eo;
    eo.assets = assets;
    eo.dataDir = files->dataDir;
    eo.analyticsFile = files->analytics;
    eo.saveFile = files->save;
    eo.virtualTime = opts.headless || opts.script.has_value();  // scripts run on the virtual clock
    // Drawn at most once, at the end: picture-only animation waits for it.
    eo.deferPoses = opts.headless && !opts.script;
    eo.seed = opts.seedGiven ? opts.seed : std::random_device{}();
    OrvoGames::AdManager::SetDefaultMode(opts.ads == "instant"       ? OrvoGames::AdMode::Instant
                                         : opts.ads == "unavailable" ? OrvoGames::AdMode::Unavailable
                                                                     : OrvoGames::AdMode::Simulated);
    std::optional<TemplateCaches> left;
    std::vector<std::unique_ptr<engine::GameObject>> leftObjects;
    for (;;) {
        int status = 0;
        bool restart = false;
        {
            engine::Engine eng(eo);
            if (checked) {  // only the first game: a restart reads afresh
                checked->templates.HandTo(eng);
                RefDataMgr::Instance().AdoptChecked(std::move(checked->tables));
            }
            checked.reset();
            eng.device().SetSystemLocale(SystemLocale());
            status = opts.headless ? RunHeadless(eng, opts) : RunWindow(eng, opts);
            // Headless runs end with the run; only a player in the window gets the fresh game.
            restart = !opts.headless && eng.restartRequested();
            if (!restart) {
                left = TemplateCaches::TakeFrom(eng);
                eng.scene().LeaveObjectsTo(leftObjects);
            }
        }
        // The engine is gone, the save closed; exit() leaves `left` and the scene's objects to the
        // system (main's locals are not destroyed), where freeing every template tree cost a tenth
        // of a start and freeing the objects about 1 %.
        if (!restart) std::exit(status);
        singletons::ResetAll();
        engine::Log::Info("Restarting on the imported save");
        if (!OpenDisplay()) return 1;  // the window run closed the display
    }
}
