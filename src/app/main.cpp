// The desktop runner: flags, the window or the headless loop, and the phone's callbacks.
#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <random>

#include "AppOptions.h"
#include "framework/GameComponents.h"
#include "framework/Launch.h"
#include "platform/Engine.h"
#include "platform/log/Log.h"
#include "refdata/DataCheck.h"

namespace {

std::filesystem::path DataFolder() {
    char* pref = SDL_GetPrefPath("FarmTower", "FarmTower");
    std::filesystem::path dir = pref ? std::filesystem::path(pref) : std::filesystem::current_path();
    SDL_free(pref);
    return dir;
}

std::filesystem::path FindAssets(const AppOptions& o) {
    if (o.assets) return *o.assets;
    if (char* base = SDL_GetBasePath()) {
        std::filesystem::path beside = std::filesystem::path(base) / "assets";
        SDL_free(base);
        if (std::filesystem::is_directory(beside)) return beside;
    }
    return FT_DEFAULT_ASSETS;
}

void StartGame(engine::Engine& eng) {
    RegisterGameComponents(eng.components());
    eng.scene().Create("Launch")->AddComponent<Launch>();
}

int RunHeadless(engine::Engine& eng, double seconds) {
    StartGame(eng);
    eng.RunFor(seconds);
    eng.Quit();
    return 0;
}

int CheckData(const std::filesystem::path& assets) {
    engine::Log::SetStderr(false);
    engine::EngineOptions eo;
    eo.assets = assets;
    engine::Engine eng(eo);
    auto problems = DataCheck::Run();
    for (const auto& p : problems) std::cout << p.ToString() << "\n";
    std::cout << (problems.empty() ? "Balance tables OK" : std::to_string(problems.size()) + " problem(s)") << "\n";
    return problems.empty() ? 0 : 1;
}

int RunWindow(engine::Engine& eng) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::cerr << "No window could be opened (" << SDL_GetError() << ").\n"
                  << "Run without a window instead: farmtower --headless --seconds 60\n";
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Farm Tower", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        std::cerr << "No window could be opened (" << SDL_GetError() << ").\n"
                  << "Run without a window instead: farmtower --headless --seconds 60\n";
        SDL_Quit();
        return 1;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    StartGame(eng);
    bool running = true;
    while (running) {
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) {
            if (ev.type == SDL_QUIT) running = false;
            if (ev.type == SDL_WINDOWEVENT) {
                if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) eng.SetFocus(true);
                if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) eng.SetFocus(false);
            }
            if (ev.type == SDL_APP_WILLENTERBACKGROUND) eng.SetFocus(false);
            if (ev.type == SDL_APP_DIDENTERFOREGROUND) eng.SetFocus(true);
        }
        if (!running) break;
        eng.Frame();
        SDL_SetRenderDrawColor(renderer, 0x8C, 0xC8, 0x6E, 0xFF);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
    }
    eng.Quit();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    AppOptions opts;
    if (auto exitCode = ParseAppOptions(argc, argv, opts)) return *exitCode;

    engine::Log::SetLevel(opts.logLevel == "error"     ? engine::LogLevel::Error
                          : opts.logLevel == "warning" ? engine::LogLevel::Warning
                                                       : engine::LogLevel::Info);
    std::filesystem::path assets = FindAssets(opts);
    if (!std::filesystem::is_directory(assets)) {
        std::cerr << "Assets folder not found: " << assets.string() << " (give one with --assets DIR)\n";
        return 1;
    }
    if (opts.checkData) return CheckData(assets);
    std::filesystem::path data = DataFolder();
    engine::Log::SetFile(data / "farmtower.log");

    engine::EngineOptions eo;
    eo.assets = assets;
    eo.dataDir = data;
    eo.saveFile = opts.save ? std::filesystem::path(*opts.save) : data / "save.db";
    eo.virtualTime = opts.headless;
    eo.seed = opts.seedGiven ? opts.seed : std::random_device{}();
    engine::Engine eng(eo);
    return opts.headless ? RunHeadless(eng, opts.seconds) : RunWindow(eng);
}
