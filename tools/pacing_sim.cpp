// Plays the shipped tables headless and prints when the milestones come; with --report, plays
// active and mixed and has tools/pacing_report.py plot both against the pacing targets.
#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "PacingPlayer.h"
#include "RunProgram.h"
#include "platform/log/Log.h"

namespace {

namespace fs = std::filesystem;

// Prints one run as a heading, a table of selected milestones and closing totals. The heading
// names the sessions only in mixed play. The table is a filtered view of r.milestones, in the
// order they are stored there, each with the time on the game clock and the time actually played.
void PrintRun(const PacingOptions& o, const PacingResult& r) {
    fmt::print("{} play, collecting every {} s, frame step {} s\n",
               o.mixed ? fmt::format("mixed ({} sessions of {} a day)", o.sessionsPerDay,
                                     FormatDuration(o.sessionSeconds))
                       : std::string("active"),
               o.collectEvery, o.fixedStep);
    fmt::print("{:<11} {:>12} {:>12}\n", "milestone", "game time", "play time");
    const std::set<int> shown{1, 2, 3, 5, 10, 11, 15, 20, 21, 25, 30};
    for (const auto& m : r.milestones) {
        // The world test is a prefix match, so every world gets a row, while the prestige test
        // compares the whole text: "prestige 1" is shown and "prestige 10" is not.
        bool show = m.what.rfind("world", 0) == 0 || m.what == "prestige 1";
        // Floors are thinned out to the set above: "floor 15" gives 15 and is printed, "floor 12"
        // is dropped. The text after "floor " must start with a number, since std::stoi throws
        // otherwise.
        if (!show && m.what.rfind("floor ", 0) == 0) show = shown.contains(std::stoi(m.what.substr(6)));
        if (show)
            fmt::print("{:<11} {:>12} {:>12}\n", m.what, FormatDuration(m.gameSeconds),
                       FormatDuration(m.playSeconds));
    }
    fmt::print(
        "stopped after {} game time, {} played: {} floors open, {} prestiges, {} research levels, "
        "{} victim line levels{}\n",
        FormatDuration(r.gameSeconds), FormatDuration(r.playSeconds), r.floorsOpen, r.prestiges,
        r.researchBought, r.victimLevels,
        r.reachedNextWorld ? ", next world entered" : ", next world NOT reached");
    fmt::print("{} strikes earned {:.3f} of the income the floor figures promise\n", r.strikes,
               r.strikeShare);
}

// Runs one play; false (with a message) when the tables do not make a game.
bool Run(const PacingOptions& o, const std::string& timeline, const std::string& assets) {
    std::ofstream out;
    // A copy, because the caller's options are const and the timeline pointer set below refers to
    // the local stream, which ends with this call.
    PacingOptions run = o;
    if (!timeline.empty()) {
        out.open(timeline, std::ios::trunc);
        if (!out) {
            fmt::print(stderr, "cannot write the timeline {}\n", timeline);
            return false;
        }
        run.timeline = &out;
    }
    PacingResult r = RunPacing(run);
    // Checked before anything is printed, so a run that never started gives a message instead of a
    // table of zeros. By now a requested timeline file has already been truncated.
    if (!r.booted) {
        fmt::print(stderr, "the game did not reach its main state with the tables in {}\n", assets);
        return false;
    }
    if (r.factories == 0) {
        fmt::print(stderr, "no factories: the floor table in {} is missing or empty\n", assets);
        return false;
    }
    PrintRun(run, r);
    if (out.is_open()) {
        // Buffered lines may reach the disk only here, so a full disk can show up as late as this
        // close. The stream state is therefore tested after it, and the run counts as failed even
        // though its table is already printed.
        out.close();
        if (!out) {
            fmt::print(stderr, "writing the timeline {} failed\n", timeline);
            return false;
        }
    }
    return true;
}

}  // namespace

// Parses the options, then either makes a single run or, with --report, makes an active and a
// mixed run and hands both timelines to the report script.
int main(int argc, char** argv) {
    PacingOptions o;
    CLI::App app{"Farm Tower pacing check: a scripted player on the real game"};
    std::string assets = FT_DEFAULT_ASSETS;
    // The options hold seconds while the command line takes hours, days and minutes. The defaults
    // are converted here and back after parsing, so an option left out keeps its default and
    // --play-hours 2 becomes 7200.
    double playHours = o.maxPlaySeconds / 3600, gameDays = o.maxGameSeconds / 86400;
    std::string timeline, report;
    std::string python = fs::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
    std::string script = FT_REPORT_SCRIPT, targets = FT_BALANCE_DOC;
    bool strict = false;
    app.add_option("--assets", assets, "assets folder with the tables");
    app.add_flag("--mixed", o.mixed, "sessions with idle absences between them");
    double sessionMinutes = o.sessionSeconds / 60;
    app.add_option("--session-minutes", sessionMinutes, "length of one session")
        ->check(CLI::Range(1.0, 1440.0));
    app.add_option("--sessions-per-day", o.sessionsPerDay, "sessions a day in mixed play")
        ->check(CLI::Range(1, 24));
    app.add_option("--collect-every", o.collectEvery, "seconds between taps on the coin store")
        ->check(CLI::Range(0.5, 600.0));
    bool noVictimLine = false;
    app.add_flag("--no-victim-line", noVictimLine, "never upgrade the victim line");
    app.add_option("--step", o.fixedStep, "frame step, seconds")->check(CLI::Range(0.005, 1.0));
    app.add_option("--seed", o.seed, "seed of the random source");
    app.add_option("--play-hours", playHours, "stop after this much play")->check(CLI::PositiveNumber);
    app.add_option("--game-days", gameDays, "stop after this much time since install")
        ->check(CLI::PositiveNumber);
    app.add_option("--timeline", timeline, "write the run's timeline (JSON lines) to this file");
    auto* reportOpt = app.add_option("--report", report,
                                     "play active and mixed, write their timelines and the report (PNG "
                                     "pages and report.md) into this folder");
    app.add_option("--targets", targets, "the pacing targets (docs/BALANCE.md)")->needs(reportOpt);
    app.add_option("--python", python, "the Python with matplotlib that runs the report")->needs(reportOpt);
    app.add_option("--script", script, "the report script")->needs(reportOpt);
    app.add_flag("--strict", strict, "with --report: exit 1 when a target is missed")->needs(reportOpt);
    // A report names its own timeline files and sets the mixed flag itself for each run, so these
    // two options would have no effect beside it.
    app.get_option("--timeline")->excludes(reportOpt);
    app.get_option("--mixed")->excludes(reportOpt);
    // Returns from main on a bad option or --help. The bound variables hold the user's values only
    // after this line, so the conversions have to follow it.
    CLI11_PARSE(app, argc, argv);
    o.assets = assets;
    o.upgradeVictimLine = !noVictimLine;
    o.sessionSeconds = sessionMinutes * 60;
    o.maxPlaySeconds = playHours * 3600;
    o.maxGameSeconds = gameDays * 86400;
    engine::Log::SetStderr(false);

    if (report.empty()) return Run(o, timeline, assets) ? 0 : 1;

    std::error_code ec;
    fs::create_directories(report, ec);
    // The return value of create_directories is no help, as it is false for a folder that already
    // exists; the error code and the directory test decide instead.
    if (ec || !fs::is_directory(report)) {
        fmt::print(stderr, "cannot make the report folder {}\n", report);
        return 1;
    }
    std::vector<std::string> args{python, script, "--out", report, "--targets", targets};
    for (bool mixed : {false, true}) {
        // Each pass starts from a fresh copy, so the two runs differ only in the mixed flag and
        // their file. With the folder "out", the first adds the argument
        // "active=out/active.jsonl".
        PacingOptions run = o;
        run.mixed = mixed;
        std::string name = mixed ? "mixed" : "active";
        std::string file = (fs::path(report) / (name + ".jsonl")).string();
        // Run closes the timeline before it returns, so the script later reads complete files. One
        // failed run ends the tool without a report.
        if (!Run(run, file, assets)) return 1;
        args.push_back(name + "=" + file);
        fmt::print("\n");
    }
    if (strict) args.push_back("--strict");
    // Pushes out the tables printed so far, so that they come before the script's own output when
    // stdout is buffered.
    std::fflush(stdout);
    int status = RunProgram(args);
    // A negative status means the script could not be run. Any other value becomes this tool's
    // exit code, which is how a missed target under --strict reaches the caller.
    if (status < 0) {
        fmt::print(stderr, "could not run {} {}\n", python, script);
        return 1;
    }
    return status;
}
