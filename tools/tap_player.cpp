// farmtower_player: plays the real game from a save by taps only, through the automation script.
#include <CLI/CLI.hpp>

#include <csignal>
#include <iostream>

#include "RunProgram.h"
#include "TapPlayer.h"

// Turns the command line into a TapPlayerOptions, hands it to RunTapPlayer for one run, and prints
// the result as a one-line summary. Options not given keep the defaults set in TapPlayerOptions or
// here. With a report folder, the timeline file links the two halves: the run is told to write it,
// then the Python report script gets its path. The exit status is 0 only if the world was reached
// without an error and any requested report ran through.
int main(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN);  // a game that died is reported, not fatal to the player
    CLI::App app{"Plays Farm Tower by taps from a save until a world is reached"};
    TapPlayerOptions o;
    o.game = FT_GAME_BINARY;
    o.assets = FT_DEFAULT_ASSETS;
    std::string save;
    bool active = false;
    // The option counts hours while the struct holds seconds, so the default is converted here and
    // the final value back after parsing: 2.5 hours become 9000 seconds.
    double maxHours = o.maxGameSeconds / 3600;
    std::string report;
    app.add_option("--save", save, "The save file (played on from where it stands; a new file starts fresh)")
        ->required();
    app.add_option("--seed", o.seed, "Seed of the game's random source");
    app.add_option("--until-world", o.untilWorld, "Stops once this world is entered")
        ->check(CLI::Range(100, 1000));
    app.add_option("--timeline", o.timeline, "Writes the timeline here (JSON lines)");
    app.add_option("--screenshots", o.screenshots, "Writes a few screenshots into this folder");
    app.add_option("--report", report, "Writes the balance report of the run into this folder");
    app.add_option("--game", o.game, "The farmtower binary")->check(CLI::ExistingFile);
    app.add_option("--assets", o.assets, "The assets folder")->check(CLI::ExistingDirectory);
    app.add_flag("--active", active, "Plays without absences (no offline rewards)");
    app.add_option("--session", o.sessionSeconds, "Seconds of one play session")
        ->check(CLI::Range(60.0, 86400.0));
    app.add_option("--absence", o.absenceSeconds, "Seconds away between sessions")
        ->check(CLI::Range(0.0, 604800.0));
    app.add_option("--ad-seconds", o.adSeconds, "Game seconds one rewarded ad takes to watch")
        ->check(CLI::Range(0.0, 600.0));
    app.add_option("--buy-amount", o.buyAmount, "The amount the HUD's buy toggle is set to")
        ->check(CLI::IsMember({"x1", "x10", "x100", "Max"}));
    app.add_option("--max-hours", maxHours, "Gives up after this many game hours")
        ->check(CLI::Range(0.1, 10000.0));
    app.add_flag("--verbose", o.verbose, "Prints the milestones as they come");
    app.add_flag("--window", o.window, "Shows the game in a window while it plays");
    // On a bad option or --help this macro returns from main, so no folder is created and no game
    // starts.
    CLI11_PARSE(app, argc, argv);
    o.save = save;
    o.maxGameSeconds = maxHours * 3600;
    // Zero lies outside the range --session accepts, and being set after parsing it wins over a
    // --session given alongside.
    if (active) o.sessionSeconds = 0;
    // An explicit --timeline wins; otherwise --report out gives out/taps.jsonl. Either way a
    // report run has a timeline, which the dereference of o.timeline further down relies on.
    if (!report.empty() && !o.timeline) o.timeline = std::filesystem::path(report) / "taps.jsonl";
    if (!report.empty()) std::filesystem::create_directories(report);

    TapPlayerResult r = RunTapPlayer(o);
    std::cout << (r.reached ? "reached" : "did not reach") << " world " << o.untilWorld << ": world "
              << r.world << " after " << r.gameSeconds / 3600 << " game hours (" << r.playSeconds / 3600
              << " h played), " << r.floors << " floors opened, " << r.prestiges << " prestiges, " << r.ads
              << " ads, " << r.commands << " script commands\n";
    if (!r.error.empty()) std::cerr << "farmtower_player: " << r.error << "\n";
    int status = r.reached && r.error.empty() ? 0 : 1;
    // The report is also attempted after a run that failed; its success leaves a status of 1 as it
    // is.
    if (!report.empty()) {
        // Flushed first so the buffered summary can't land after output the script writes to the
        // same stdout.
        std::cout.flush();
        std::string python = std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
        int shown = RunProgram({python, FT_REPORT_SCRIPT, "--out", report, "--targets", FT_BALANCE_DOC,
                                "taps=" + o.timeline->string()});
        if (shown != 0) {
            std::cerr << "farmtower_player: the report script did not run through (" << shown << ")\n";
            status = 1;
        }
    }
    return status;
}
