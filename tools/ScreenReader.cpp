/*
 * Turns questions about the screen into JSON commands for the game and unpacks the answers.
 * Everything goes through Command, which counts the commands and remembers refusals. Fields absent
 * from an answer fall back to false, null or empty.
 */
#include "ScreenReader.h"

#include <deque>

#include "GameProcess.h"

using nlohmann::json;

ScreenReader::ScreenReader(GameProcess& game, const std::filesystem::path& units)
    : game_(game), amounts_(units) {}

json ScreenReader::Command(const json& command) {
    ++commands_;
    json answer = game_.Send(command);
    // A success leaves the old text in place, so lastError_ tells of the last refusal, not the
    // last command. Once alive_ is false it stays so.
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
            // The root has depth 0 and paths down to depth 4 are expanded, so a match lies at most
            // five levels below it. Each expansion costs one command.
            if (depth < 4) queue.emplace_back(below, depth + 1);
        }
    }
    return std::nullopt;
}
