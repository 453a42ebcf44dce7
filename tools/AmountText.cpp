/*
 * Turns an amount shown as text into a number. The constructor loads a table from suffix to
 * multiplier once, and reading then takes the leading number, followed by either an exponent or a
 * suffix looked up in that table. Text left over at any stage yields no value instead of a partial
 * one.
 */
#include "AmountText.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

AmountText::AmountText(const std::filesystem::path& units) {
    std::ifstream in(units);
    std::string line;
    std::getline(in, line);  // a description
    std::getline(in, line);  // the column names
    while (std::getline(in, line)) {
        std::istringstream row(line);
        int id = 0;
        std::string part;
        // Id 0 stands for 1000 and id 1 for 1,000,000. Rows that don't start with a number and a
        // word are skipped, and a repeated suffix keeps its last row.
        if (row >> id >> part) units_[part] = std::pow(1000.0, id + 1);
    }
}

std::optional<double> AmountText::Read(const std::string& text) const {
    std::string digits;
    std::size_t i = 0;
    auto isDigit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    while (i < text.size() && (isDigit(text[i]) || text[i] == '.' || text[i] == ',')) {
        // Commas are dropped wherever they stand, so "1,250" reads as 1250.
        if (text[i] != ',') digits.push_back(text[i]);
        ++i;
    }
    double value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The number must be used up whole: "1.2.3" stops at the second point and is refused.
    if (digits.empty() || ec != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    // The scientific notation of the settings: "1.50e15" (and its rate, "1.50e15/s").
    if (i + 1 < text.size() && text[i] == 'e' && isDigit(text[i + 1])) {
        int exponent = 0;
        const char* from = text.data() + i + 1;
        auto [stop, bad] = std::from_chars(from, text.data() + text.size(), exponent);
        std::string tail(stop, text.data() + text.size());
        if (bad != std::errc{} || (!tail.empty() && tail != "/s")) return std::nullopt;
        return value * std::pow(10.0, exponent);
    }
    std::string suffix;
    while (i < text.size() && std::isalpha(static_cast<unsigned char>(text[i]))) suffix.push_back(text[i++]);
    std::string rest = text.substr(i);
    // A rate ("/s" after the amount, or "s/" on the victim line) is read as its amount.
    if (suffix == "s" && rest == "/") return value;
    // "s/" has to be accepted before this check, which would refuse its lone slash.
    if (!rest.empty() && rest != "/s") return std::nullopt;
    if (suffix.empty()) return value;
    auto unit = units_.find(suffix);
    if (unit == units_.end()) return std::nullopt;
    return value * unit->second;
}
