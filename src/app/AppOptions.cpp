/*
 * Declares the flags with CLI11, parses argv into `out`, then settles what depends on more than
 * one step. The validators defined here judge the raw text and return an error sentence, which
 * CLI11 turns into a parse error. The seed and the screen size pass through local strings and
 * become numbers only after the whole parse has succeeded, so their second reading relies on text
 * already checked. When a status is returned, `out` may be partly filled and should not be used.
 */
#include "AppOptions.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace {

// CLI11's own range check prints the whole double range; this one says what is meant.
CLI::Validator SecondsRange() {
    // CLI11 takes an empty returned string as accepted and any other text as the error message.
    return CLI::Validator(
        [](std::string& text) -> std::string {
            char* end = nullptr;
            double v = std::strtod(text.c_str(), &end);
            // strtod stops at the first character it cannot use, so "10s" leaves `end` on the s
            // and is refused, as is text with no number at all. The isfinite test is needed for
            // "nan", which would slip through both range comparisons.
            if (end == text.c_str() || *end != '\0' || !std::isfinite(v) || v < 0 || v > kMaxRunSeconds)
                return "must be a number of seconds from 0 to 604800, not " + text;
            return {};
        },
        "0..604800");
}

// "WIDTHxHEIGHT" in pixels, each side 64 to 8192.
CLI::Validator ScreenSize() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            int w = 0, h = 0;
            char x = 0, rest = 0;
            // The fourth conversion is there to catch trailing text: "720x1280" fills three
            // fields, "720x1280p" fills four and "720x" only two, so exactly three is the one good
            // count.
            if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || x != 'x' || w < 64 ||
                h < 64 || w > 8192 || h > 8192)
                return "must be WIDTHxHEIGHT in pixels (64 to 8192 each), for example 720x1280, not " + text;
            return {};
        },
        "WxH");
}

// A path flag given as "" would name the current folder's nothing.
CLI::Validator NotEmpty(const std::string& what) {
    return CLI::Validator(
        [what](std::string& text) -> std::string {
            if (text.empty()) return "must name " + what + ", not be empty";
            return {};
        },
        "PATH");
}

// A whole number 0..18446744073709551615 in decimal: no sign, no clamping of what does not fit.
CLI::Validator SeedValue() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            std::uint64_t v = 0;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
            // Three failures are told apart from success: no digits or a minus sign gives an error
            // code, 18446744073709551616 gives out of range, and "12a" parses 12 but leaves `end`
            // short of the text's end.
            if (text.empty() || ec != std::errc() || end != text.data() + text.size())
                return "must be a whole number from 0 to 18446744073709551615, not \"" + text + "\"";
            return {};
        },
        "N");
}

}  // namespace

std::optional<int> ParseAppOptions(int argc, char** argv, AppOptions& out) {
    CLI::App app{"Farm Tower: an idle factory game"};
    app.add_flag("--headless", out.headless, "Run without a window on a virtual clock, as fast as possible");
    app.add_option("--seconds", out.seconds, "Game seconds to run in headless mode before a normal quit")
        ->check(SecondsRange());
    app.add_option(
           "--save", out.save,
           "Save file (default: save.db in the data folder); the run's log and analytics go beside it")
        ->check(NotEmpty("a save file"));
    app.add_option("--data-dir", out.dataDir,
                   "Folder for the log and the analytics file (and save.db without --save)")
        ->check(NotEmpty("a folder"));
    app.add_option("--assets", out.assets, "Assets folder");
    std::string seed;
    app.add_option("--seed", seed, "Seed of the random source (0 to 18446744073709551615)")
        ->check(SeedValue());
    app.add_option("--log-level", out.logLevel, "Lowest level logged")
        ->check(CLI::IsMember({"info", "warning", "error"}));
    app.add_flag("--check-data", out.checkData,
                 "Check the balance tables and exit (non-zero when one is faulty)");
    auto* script =
        app.add_option("--script", out.script,
                       "Run this automation script (JSON lines; - reads standard input), then quit; headless "
                       "unless --window")
            ->check(CLI::ExistingFile | CLI::IsMember({"-"}));
    // CLI11 looks up a flag excluded by name at once and throws when it is unknown, outside the
    // try below. So --headless must be declared before this flag, and --script before --scene.
    app.add_flag(
           "--window", out.window,
           "With --script: run it in a window (accelerated renderer, real pointer events), same answers")
        ->needs(script)
        ->excludes("--headless");
    app.add_option("--screenshot", out.screenshot, "Write a PNG of the last frame here (headless runs)");
    app.add_option("--ads", out.ads, "Ad service: simulated, instant or unavailable")
        ->check(CLI::IsMember({"simulated", "instant", "unavailable"}));
    app.add_option("--font", out.font, "UI font file (default: DejaVu Sans through fontconfig)")
        ->check(CLI::ExistingFile);
    app.add_option("--scene", out.scene,
                   "Show this scene template (e.g. Prefab/Test3D/TestScene) instead of the game")
        ->excludes("--script");
    auto* exportOpt =
        app.add_option("--export-save", out.exportSave, "Write the save as a transfer code to FILE and exit");
    app.add_option("--import-save", out.importSave,
                   "Replace the save with the transfer code in FILE (asks first) and exit")
        ->check(CLI::ExistingFile)
        ->excludes(exportOpt);
    app.add_flag("--yes", out.yes, "With --import-save: do not ask before replacing the save");
    std::string size;
    app.add_option("--size", size, "Screen size in pixels, WIDTHxHEIGHT (default 540x960)")
        ->check(ScreenSize());
    // One line: what is wrong and with which flag (--help lists them all).
    app.failure_message([](const CLI::App*, const CLI::Error& e) { return std::string(e.what()) + "\n"; });
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        // CallForHelp is itself a ParseError, so it has to be caught first; otherwise --help would
        // end with status 2.
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        // Used only to print the message; CLI11's own status, which varies with the kind of error,
        // is dropped for a plain 2.
        app.exit(e, std::cout, std::cerr);
        return 2;
    }
    // Keeps an explicit "--seed 0" distinct from no seed, since `out.seed` is 0 in both cases.
    out.seedGiven = app.count("--seed") > 0;
    if (out.seedGiven) std::from_chars(seed.data(), seed.data() + seed.size(), out.seed);
    if (!size.empty()) std::sscanf(size.c_str(), "%dx%d", &out.width, &out.height);
    if (out.script && !out.window) out.headless = true;  // a script runs without a window unless asked
    return std::nullopt;
}
