#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "AmountText.h"

class GameProcess;

// What a player reads off the screen and does with a finger, over the automation script.
class ScreenReader {
public:
    // `units`: the table of amount suffixes ("K", "M", ... "aa"), as the game writes amounts.
    ScreenReader(GameProcess& game, const std::filesystem::path& units);

    nlohmann::json Command(const nlohmann::json& command);
    bool alive() const { return alive_; }
    long commands() const { return commands_; }
    // The error of the last refused command, for the player's own log.
    const std::string& lastError() const { return lastError_; }

    bool Tap(const std::string& path);
    bool Active(const std::string& path);
    std::optional<std::string> Text(const std::string& path);
    nlohmann::json Probe(const std::string& name);
    std::vector<std::string> ActiveChildren(const std::string& path);
    // The path of the first active object called `name` below `root` (breadth first, a few levels).
    std::optional<std::string> FindButton(const std::string& root, const std::string& name);

    // "1.25M" -> 1250000, "8K" -> 8000, "120" -> 120; nothing for a text that is not an amount.
    std::optional<double> Amount(const std::string& text) const { return amounts_.Read(text); }

private:
    GameProcess& game_;
    AmountText amounts_;
    long commands_ = 0;
    bool alive_ = true;
    std::string lastError_;
};
