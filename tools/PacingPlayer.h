#pragma once

#include <filesystem>
#include <string>
#include <vector>

// A scripted player on the real game, headless: boots the game on a set of tables, emulates the
// strikes of the victims on the floor models and plays by simple rules, writing down when the
// milestones are reached. Used by farmtower_pacing and by a short test.
struct PacingOptions {
    std::filesystem::path assets = "assets";
    // Play sessions with absences between them (the offline reward pays for those).
    bool mixed = false;
    double sessionSeconds = 30 * 60.0;
    int sessionsPerDay = 3;
    // The player taps the coin store and shops every so often.
    double collectEvery = 5.0;
    // Frame step of the virtual clock; strikes pay for the clock they waited, so a coarse step
    // only blurs the moment of each strike.
    double fixedStep = 0.1;
    // Stops at the next world or when either limit is reached.
    double maxPlaySeconds = 48 * 3600.0;
    double maxGameSeconds = 30 * 86400.0;
    // Stops once this many floors are open (0: no such stop).
    int stopAtFloors = 0;
};

struct PacingMilestone {
    std::string what;
    double gameSeconds = 0;  // wall-clock time since install, absences included
    double playSeconds = 0;  // time with the game in front of the player
};

struct PacingResult {
    std::vector<PacingMilestone> milestones;
    double gameSeconds = 0;
    double playSeconds = 0;
    int factories = 0;
    // Strike earnings over the income the floor figures promise (with the research clock speed):
    // near 1 when the victims come often enough for every cool-down.
    double strikeShare = 0;
    int floorsOpen = 0;
    int prestiges = 0;
    int researchBought = 0;
    bool booted = false;
    bool reachedNextWorld = false;

    const PacingMilestone* Find(const std::string& what) const;
};

// Runs one game from a fresh install (store in memory) and drops every manager afterwards.
PacingResult RunPacing(const PacingOptions& options);

std::string FormatDuration(double seconds);
