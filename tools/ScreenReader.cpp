#include "ScreenReader.h"

#include <cctype>
#include <cmath>
#include <deque>
#include <fstream>
#include <sstream>

#include "GameProcess.h"

using nlohmann::json;

ScreenReader::ScreenReader(GameProcess& game, const std::filesystem::path& units) : game_(game) {
    std::ifstream in(units);
    std::string line;
    std::getline(in, line);  // a description
    std::getline(in, line);  // the column names
    while (std::getline(in, line)) {
        std::istringstream row(line);
        int id = 0;
        std::string part;
        if (row >> id >> part) units_[part] = std::pow(1000.0, id + 1);
    }
}

json ScreenReader::Command(const json& command) {
    ++commands_;
    json answer = game_.Send(command);
    if (!answer.value("ok", false)) lastError_ = answer.value("error", std::string());
    if (lastError_ == "the game is not running") alive_ = false;
    return answer;
}

bool ScreenReader::Tap(const std::string& path) {
    return Command({{"cmd", "tap"}, {"path", path}}).value("ok", false);
}

bool ScreenReader::Active(const std::string& path) {
    return Command({{"cmd", "active"}, {"path", path}}).value("active", false);
}

std::optional<std::string> ScreenReader::Text(const std::string& path) {
    json answer = Command({{"cmd", "text"}, {"path", path}});
    if (!answer.value("ok", false)) return std::nullopt;
    return answer.value("text", std::string());
}

json ScreenReader::Probe(const std::string& name) {
    return Command({{"cmd", "probe"}, {"name", name}}).value("value", json());
}

std::vector<std::string> ScreenReader::ActiveChildren(const std::string& path) {
    std::vector<std::string> out;
    json answer = Command({{"cmd", "children"}, {"path", path}});
    for (const auto& child : answer.value("children", json::array()))
        if (child.value("active", false)) out.push_back(child.value("name", std::string()));
    return out;
}

std::optional<std::string> ScreenReader::FindButton(const std::string& root, const std::string& name) {
    std::deque<std::pair<std::string, int>> queue = {{root, 0}};
    while (!queue.empty()) {
        auto [path, depth] = queue.front();
        queue.pop_front();
        for (const auto& child : ActiveChildren(path)) {
            std::string below = path + "/" + child;
            if (child == name) return below;
            if (depth < 4) queue.emplace_back(below, depth + 1);
        }
    }
    return std::nullopt;
}

std::optional<double> ScreenReader::Amount(const std::string& text) const {
    std::string digits;
    std::size_t i = 0;
    while (i < text.size() &&
           (std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == '.' || text[i] == ',')) {
        if (text[i] != ',') digits.push_back(text[i]);
        ++i;
    }
    if (digits.empty()) return std::nullopt;
    double value = 0;
    try {
        value = std::stod(digits);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    std::string suffix;
    while (i < text.size() && std::isalpha(static_cast<unsigned char>(text[i]))) suffix.push_back(text[i++]);
    if (suffix.empty()) return value;
    auto unit = units_.find(suffix);
    // "/s" or "s/" after an amount is a rate; an unknown word is not an amount.
    if (unit == units_.end()) return suffix == "s" ? std::optional<double>(value) : std::nullopt;
    return value * unit->second;
}
