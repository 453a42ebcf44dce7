#pragma once

#include <cstdint>
#include <optional>
#include <string>

// What the command line asked for.
struct AppOptions {
    bool headless = false;
    double seconds = 10.0;
    std::optional<std::string> save;
    // The folder of the log and the analytics file (and of the save without --save).
    std::optional<std::string> dataDir;
    std::optional<std::string> assets;
    std::uint64_t seed = 0;
    bool seedGiven = false;
    std::string logLevel = "info";
    bool checkData = false;
    std::optional<std::string> script;
    // With a script: run it in a window instead of headless.
    bool window = false;
    std::optional<std::string> screenshot;
    std::string ads = "simulated";
    std::optional<std::string> font;
    // A scene template to show instead of the game.
    std::optional<std::string> scene;
    // Save transfer without starting the game.
    std::optional<std::string> exportSave;
    std::optional<std::string> importSave;
    bool yes = false;
    // The screen in pixels (the headless frame, the window's first size): the phone's portrait
    // shape at half the reference size unless --size asks for another.
    int width = 540;
    int height = 960;
};

// The longest run --seconds takes, as the script's advance.
inline constexpr double kMaxRunSeconds = 7 * 24 * 3600.0;

// Parses the flags. Returns the exit status to leave with (0 after --help, 2 after a usage error),
// or nothing when the game should run.
std::optional<int> ParseAppOptions(int argc, char** argv, AppOptions& out);
