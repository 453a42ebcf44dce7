#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

// Reads amounts as the game writes them on buttons: "1.25M", "8K", "120", "3.04T/s".
class AmountText {
public:
    // `units`: the table of suffixes ("K", "M", ... "aa"); a missing file leaves plain numbers only.
    explicit AmountText(const std::filesystem::path& units);

    // Nothing for a text that is not an amount ("Free", "Max", an unknown suffix).
    std::optional<double> Read(const std::string& text) const;

private:
    std::map<std::string, double> units_;
};
