// Plays the shipped tables headless and prints when the milestones come.
#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <set>

#include "PacingPlayer.h"
#include "platform/log/Log.h"

int main(int argc, char** argv) {
    PacingOptions o;
    CLI::App app{"Farm Tower pacing check: a scripted player on the real game"};
    std::string assets = FT_DEFAULT_ASSETS;
    double playHours = o.maxPlaySeconds / 3600, gameDays = o.maxGameSeconds / 86400;
    app.add_option("--assets", assets, "assets folder with the tables");
    app.add_flag("--mixed", o.mixed, "sessions with idle absences between them");
    double sessionMinutes = o.sessionSeconds / 60;
    app.add_option("--session-minutes", sessionMinutes, "length of one session")
        ->check(CLI::Range(1.0, 1440.0));
    app.add_option("--sessions-per-day", o.sessionsPerDay, "sessions a day in mixed play")
        ->check(CLI::Range(1, 24));
    app.add_option("--collect-every", o.collectEvery, "seconds between taps on the coin store")
        ->check(CLI::Range(0.5, 600.0));
    app.add_option("--step", o.fixedStep, "frame step, seconds")->check(CLI::Range(0.005, 1.0));
    app.add_option("--play-hours", playHours, "stop after this much play")->check(CLI::PositiveNumber);
    app.add_option("--game-days", gameDays, "stop after this much time since install")
        ->check(CLI::PositiveNumber);
    CLI11_PARSE(app, argc, argv);
    o.assets = assets;
    o.sessionSeconds = sessionMinutes * 60;
    o.maxPlaySeconds = playHours * 3600;
    o.maxGameSeconds = gameDays * 86400;
    engine::Log::SetStderr(false);

    PacingResult r = RunPacing(o);
    if (!r.booted) {
        fmt::print(stderr, "the game did not reach its main state with the tables in {}\n", assets);
        return 1;
    }
    if (r.factories == 0) {
        fmt::print(stderr, "no factories: the floor table in {} is missing or empty\n", assets);
        return 1;
    }
    fmt::print("{} play, collecting every {} s, frame step {} s\n",
               o.mixed ? fmt::format("mixed ({} sessions of {} a day)", o.sessionsPerDay,
                                     FormatDuration(o.sessionSeconds))
                       : std::string("active"),
               o.collectEvery, o.fixedStep);
    fmt::print("{:<10} {:>12} {:>12}\n", "milestone", "game time", "play time");
    const std::set<int> shown{1, 2, 3, 5, 10, 11, 15, 20, 21, 25, 30};
    for (const auto& m : r.milestones) {
        bool show = m.what.rfind("world", 0) == 0;
        if (!show && m.what.rfind("floor ", 0) == 0) show = shown.contains(std::stoi(m.what.substr(6)));
        if (show)
            fmt::print("{:<10} {:>12} {:>12}\n", m.what, FormatDuration(m.gameSeconds),
                       FormatDuration(m.playSeconds));
    }
    fmt::print("stopped after {} game time, {} played: {} floors open, {} prestiges, {} research levels{}\n",
               FormatDuration(r.gameSeconds), FormatDuration(r.playSeconds), r.floorsOpen, r.prestiges,
               r.researchBought, r.reachedNextWorld ? ", next world entered" : ", next world NOT reached");
    fmt::print("strikes earned {:.3f} of the income the floor figures promise\n", r.strikeShare);
    return 0;
}
