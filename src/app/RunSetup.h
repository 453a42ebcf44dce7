#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "AppOptions.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Templates.h"
#include "refdata/CheckedTables.h"

namespace engine {
class Engine;
}

// Where a run keeps its files. With --save the log and the analytics file lie beside the save,
// named after it, so testers' runs stay apart and the player's data folder is never touched;
// --data-dir names their folder instead.
struct RunFiles {
    std::filesystem::path save, log, analytics, dataDir;
};

// Nothing (and a message on stderr) when the save path is a folder or a device, or a folder
// cannot be made.
std::optional<RunFiles> ChooseRunFiles(const AppOptions& o);

// Why `assets` cannot serve: missing, empty, or (for the game) without the balance tables.
std::optional<std::string> RefuseAssets(const std::filesystem::path& assets, bool game);

// Why the file --font names cannot draw text (not a file, empty, not a font SDL_ttf opens), or
// nothing. Checked before the save is touched.
std::optional<std::string> RefuseFont(const std::filesystem::path& font);

// The templates an engine parsed and resolved, taken out of it whole: the start-up check hands
// its work to the game's engine, and at the end the game leaves them to the process's exit, which
// returns their memory at once instead of node by node.
struct TemplateCaches {
    engine::Resources::Parsed parsed;
    engine::Templates::Resolved resolved;
    engine::Templates::Kept kept;
    std::shared_ptr<void> shared;  // Templates::TakeShared

    static TemplateCaches TakeFrom(engine::Engine& eng);
    void HandTo(engine::Engine& eng);
};

// What the start-up check of the assets found, and the templates it loaded on the way.
struct GameAssetCheck {
    std::vector<std::string> problems;  // "file line n: what" lines, empty when the game can start
    TemplateCaches templates;
    CheckedTables tables;
};

// The balance tables and the templates the game needs, checked in an engine of their own before
// the save is opened.
GameAssetCheck RefuseGameAssets(const std::filesystem::path& assets);

// Opens SDL's video. SDL falls back to an invisible off-screen driver without a display; that is
// refused (with a pointer to --headless) unless SDL_VIDEODRIVER asked for it.
bool OpenDisplay();

// The end of a run: 1 when its last save did not reach the file or a component's callback threw
// during it (said on stderr), else 0.
int FinalStatus(engine::Engine& eng, bool saved);
