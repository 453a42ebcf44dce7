#pragma once

#include <cstdint>
#include <optional>
#include <string>

// What the command line asked for.
struct AppOptions {
    bool headless = false;
    double seconds = 10.0;
    std::optional<std::string> save;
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
};

// Parses the flags. Returns the exit status to leave with (0 after --help, 2 after a usage error),
// or nothing when the game should run.
std::optional<int> ParseAppOptions(int argc, char** argv, AppOptions& out);
