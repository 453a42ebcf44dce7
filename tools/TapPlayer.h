#pragma once

#include <filesystem>
#include <optional>
#include <string>

// A player that only touches the screen: it runs the real game as a child process through the
// automation script and plays by taps, reading texts and probes as a person reads the screen.
struct TapPlayerOptions {
    std::filesystem::path game;    // the farmtower binary
    std::filesystem::path assets;  // passed to the game; its units table reads the prices
    std::filesystem::path save;    // the save file (a fresh one is played from the start)
    unsigned seed = 1;
    int untilWorld = 101;
    std::optional<std::filesystem::path> timeline;     // JSON lines
    std::optional<std::filesystem::path> screenshots;  // a few PNGs on the way
    // Play sessions with absences between them; the offline reward pays for the absences.
    double sessionSeconds = 30 * 60.0;
    double absenceSeconds = 4 * 3600.0;
    // Game seconds a rewarded ad takes to watch.
    double adSeconds = 30.0;
    // The label the HUD's buy-amount toggle is tapped round to ("x1", "x10", "x100" or "Max").
    std::string buyAmount = "x10";
    // Game seconds between two looks at the screen.
    double turnSeconds = 5.0;
    // Gives up after this much game time (absences included).
    double maxGameSeconds = 7 * 86400.0;
    bool verbose = false;
    // The game in a real window (a display is needed), to watch the player at work.
    bool window = false;
};

struct TapPlayerResult {
    bool reached = false;  // stands in the world asked for
    int world = 0;
    double gameSeconds = 0;
    double playSeconds = 0;
    int floors = 0;  // opened in all
    int prestiges = 0;
    long commands = 0;
    int ads = 0;        // rewarded ads watched
    std::string error;  // why the run stopped early, if it did
};

TapPlayerResult RunTapPlayer(const TapPlayerOptions& options);
