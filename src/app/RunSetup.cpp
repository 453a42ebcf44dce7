/*
 * Prepares a run and judges its end: it picks the save, log and analytics paths, tests assets,
 * font and display, and turns a failed save or escaped exceptions into the exit status.
 * RefuseAssets and RefuseFont return the reason as text, while ChooseRunFiles and OpenDisplay
 * print their own message. The asset check works in a temporary engine; TakeFrom lifts the
 * templates out before that engine dies, and HandTo passes them on to another.
 */
#include "RunSetup.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <iostream>
#include <string_view>

#include "platform/Engine.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefsStore.h"
#include "refdata/AssetCheck.h"

namespace {

std::filesystem::path DataFolder() {
    // SDL allocates this string and returns null when it finds no folder, in which case the
    // current folder serves. The path object copies the text, so it can be freed right after.
    char* pref = SDL_GetPrefPath("FarmTower", "FarmTower");
    std::filesystem::path dir = pref ? std::filesystem::path(pref) : std::filesystem::current_path();
    SDL_free(pref);
    return dir;
}

}  // namespace

std::optional<RunFiles> ChooseRunFiles(const AppOptions& o) {
    namespace fs = std::filesystem;
    RunFiles f;
    std::error_code ec;
    if (o.dataDir) {
        f.dataDir = fs::absolute(*o.dataDir);
    } else if (o.save) {
        // Made absolute before taking the parent: a bare "a.db" has an empty parent path, which
        // could not be created as a folder.
        f.dataDir = fs::absolute(*o.save).parent_path();
    } else {
        f.dataDir = DataFolder();
    }
    f.save = o.save ? fs::absolute(*o.save) : f.dataDir / "save.db";
    if (auto why = engine::PrefsStore::RefuseAsSaveFile(f.save)) {
        std::cerr << "Save file " << f.save.string() << " refused: " << *why
                  << " (give a file with --save PATH)\n";
        return std::nullopt;
    }
    // Both are needed because --data-dir and --save may name different places. is_directory
    // decides, as create_directories also returns false for a folder that already exists.
    for (const fs::path& dir : {f.dataDir, f.save.parent_path()}) {
        fs::create_directories(dir, ec);
        if (!fs::is_directory(dir, ec)) {
            std::cerr << "Folder " << dir.string() << " cannot be made: " << ec.message() << "\n";
            return std::nullopt;
        }
    }
    if (o.save && !o.dataDir) {
        // "--save runs/a.db" gives runs/a.log and runs/a.analytics.jsonl, so two saves with
        // different stems in one folder do not share a log.
        std::string stem = f.save.stem().string();
        f.log = f.dataDir / (stem + ".log");
        f.analytics = f.dataDir / (stem + ".analytics.jsonl");
    } else {
        f.log = f.dataDir / "farmtower.log";
        f.analytics = f.dataDir / "analytics.jsonl";
    }
    return f;
}

std::optional<std::string> RefuseAssets(const std::filesystem::path& assets, bool game) {
    std::error_code ec;
    if (!std::filesystem::is_directory(assets, ec)) return "Assets folder not found: " + assets.string();
    if (std::filesystem::is_empty(assets, ec)) return "Assets folder is empty: " + assets.string();
    if (game && !std::filesystem::is_directory(assets / "refdata", ec))
        return "Assets folder has no refdata/ (the balance tables): " + assets.string();
    return std::nullopt;
}

std::optional<std::string> RefuseFont(const std::filesystem::path& font) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(font, ec)) return "it is not a regular file";
    // file_size reports failure through `ec`, not through a size of 0, so the error is tested
    // after the call.
    if (std::filesystem::file_size(font, ec) == 0 || ec) return "it is empty";
    if (!TTF_WasInit() && TTF_Init() != 0) return std::string("fonts cannot be read here: ") + TTF_GetError();
    TTF_Font* opened = TTF_OpenFont(font.c_str(), 16);
    std::string why =
        opened ? std::string() : std::string("it is not a font SDL_ttf can read (") + TTF_GetError() + ")";
    if (opened) TTF_CloseFont(opened);
    TTF_Quit();
    if (!why.empty()) return why;
    return std::nullopt;
}

GameAssetCheck RefuseGameAssets(const std::filesystem::path& assets) {
    engine::Log::SetStderr(false);  // the loader's own lines go to the list below
    GameAssetCheck result;
    {
        // The block ends this engine's life before stderr is switched on again, so lines it logs
        // while shutting down stay off the terminal too.
        engine::EngineOptions eo;
        eo.assets = assets;
        engine::Engine check(eo);
        for (const auto& p : AssetCheck::Run(&result.tables)) result.problems.push_back(p.ToString());
        // The factories' resolved nodes and the parsed files they point into: the game builds
        // its factory from them.
        result.templates = TemplateCaches::TakeFrom(check);
    }
    engine::Log::SetStderr(true);
    return result;
}

TemplateCaches TemplateCaches::TakeFrom(engine::Engine& eng) {
    // The order must match the member order of TemplateCaches, because this is positional
    // initialisation.
    return {eng.resources().TakeTemplates(), eng.templates().TakeResolved(), eng.templates().TakeKept(),
            eng.templates().TakeShared()};
}

// Treat this object as spent afterwards: its members are handed over by move.
void TemplateCaches::HandTo(engine::Engine& eng) {
    // The kept nodes point into the parsed files: only where every one of those was taken over.
    if (eng.resources().AdoptTemplates(std::move(parsed))) eng.templates().AdoptKept(std::move(kept));
    eng.templates().AdoptResolved(std::move(resolved));
    eng.templates().AdoptShared(std::move(shared));
}

bool OpenDisplay() {
    const char* hint = "Run without a window instead: farmtower --headless --seconds 60 (or --script FILE)\n";
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::cerr << "No window could be opened (" << SDL_GetError() << ").\n" << hint;
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    std::string_view name = driver ? driver : "";
    // Without SDL_VIDEODRIVER, a driver named "offscreen" or "dummy" means that no real display
    // was found. With the variable set, the same driver is accepted as a deliberate choice. On
    // success SDL stays initialised for the caller.
    if (!SDL_getenv("SDL_VIDEODRIVER") && (name.empty() || name == "offscreen" || name == "dummy")) {
        SDL_Quit();
        std::cerr << "No display found (DISPLAY and WAYLAND_DISPLAY are not set).\n" << hint;
        return false;
    }
    return true;
}

int FinalStatus(engine::Engine& eng, bool saved) {
    int status = 0;
    if (!saved) {
        const auto& why = eng.prefs().problem();
        std::cerr << "The final save failed" << (why ? ": " + *why : std::string())
                  << "; progress of this run is lost\n";
        status = 1;
    }
    // Checked even after a failed save, so both messages can appear while the status stays 1.
    if (int faults = eng.scene().faults().count(); faults > 0) {
        std::cerr << faults << " exception(s) escaped component callbacks (see the log)\n";
        status = 1;
    }
    return status;
}
