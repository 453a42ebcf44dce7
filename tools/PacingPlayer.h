#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

// A scripted player on the real game, headless: boots the game on a set of tables and plays it
// by simple rules while the real factory scene runs (the victims, the workers' strikes), writing
// down when the milestones come. Used by farmtower_pacing and its tests.
struct PacingOptions {
    std::filesystem::path assets = "assets";
    // Play sessions with absences between them (the offline reward pays for those).
    bool mixed = false;
    double sessionSeconds = 30 * 60.0;
    int sessionsPerDay = 3;
    // The player taps the coin store and shops every so often.
    double collectEvery = 5.0;
    // The player buys the victim line's levels (more victims a second) like anything else.
    bool upgradeVictimLine = true;
    // Frame step of the virtual clock. The strikes come from the scene's triggers, which look at
    // the victims and the workers' hands once a frame; at 0.1 s a victim moves 0.2 units a frame
    // and the strike window (0.2 s) still spans two frames, and the milestones match 1/60 s.
    double fixedStep = 0.1;
    unsigned seed = 1;
    // Stops at the next world or when either limit is reached.
    double maxPlaySeconds = 48 * 3600.0;
    double maxGameSeconds = 30 * 86400.0;
    // Stops once this many floors are open (0: no such stop).
    int stopAtFloors = 0;
    // The run's timeline as JSON lines (TimelineSample), or none.
    std::ostream* timeline = nullptr;
    double sampleEvery = 60.0;  // game seconds between samples at most
};

struct PacingMilestone {
    std::string what;        // "floor 12", "prestige 1", "factory 2", "world 101"
    double gameSeconds = 0;  // wall-clock time since install, absences included
    double playSeconds = 0;  // time with the game in front of the player
};

struct PacingResult {
    std::vector<PacingMilestone> milestones;
    double gameSeconds = 0;
    double playSeconds = 0;
    int factories = 0;
    // Strike earnings over the income the floor figures promise for the factory on screen (with
    // the research clock speed): near 1 when every open floor strikes now and then.
    double strikeShare = 0;
    long strikes = 0;
    int floorsOpen = 0;
    int prestiges = 0;
    int researchBought = 0;
    int victimLevels = 0;  // victim line upgrades bought
    bool booted = false;
    bool reachedNextWorld = false;

    const PacingMilestone* Find(const std::string& what) const;
};

// Runs one game from a fresh install (store in memory) and drops every manager afterwards.
PacingResult RunPacing(const PacingOptions& options);

std::string FormatDuration(double seconds);
