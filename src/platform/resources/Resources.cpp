#include "platform/resources/Resources.h"

#include <SDL_rwops.h>

#include "platform/log/Log.h"
#include "platform/resources/PlainJson.h"

namespace engine {

Resources::Resources(std::filesystem::path root) : root_(std::move(root)) {}

bool Resources::SafePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
    if (path.find('\0') != std::string_view::npos) return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        auto end = path.find_first_of("/\\", start);
        std::string_view step = path.substr(start, end == std::string_view::npos ? path.npos : end - start);
        if (step == "..") return false;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return true;
}

std::optional<std::string> Resources::ReadFile(std::string_view relative) const {
    if (!SafePath(relative)) return std::nullopt;
    std::string full = (root_ / std::filesystem::path(std::string(relative))).string();
    SDL_RWops* rw = SDL_RWFromFile(full.c_str(), "rb");
    if (!rw) return std::nullopt;
    std::string data;
    Sint64 size = SDL_RWsize(rw);
    if (size > 0) {
        data.resize(static_cast<std::size_t>(size));
        std::size_t got = SDL_RWread(rw, data.data(), 1, data.size());
        data.resize(got);
    } else {
        char buf[4096];
        std::size_t got;
        while ((got = SDL_RWread(rw, buf, 1, sizeof buf)) > 0) data.append(buf, got);
    }
    SDL_RWclose(rw);
    return data;
}

std::optional<std::string> Resources::LoadText(std::string_view path) const {
    if (auto text = ReadFile(std::string(path) + ".txt")) return text;
    return ReadFile(path);
}

const nlohmann::json* Resources::LoadTemplate(std::string_view path) {
    std::string key(path);
    if (auto it = templates_.find(key); it != templates_.end()) return it->second.get();
    auto text = ReadFile(key + ".json");
    if (!text) return nullptr;
    // The asset scripts' files take the quick path; anything else gets nlohmann's verdict.
    std::optional<nlohmann::json> quick = ParsePlainJson(*text);
    nlohmann::json parsed = quick ? std::move(*quick) : nlohmann::json::parse(*text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        Log::Error("Template " + key + " is not a JSON object");
        return nullptr;
    }
    auto& slot = templates_[key];
    slot = std::make_unique<nlohmann::json>(std::move(parsed));
    return slot.get();
}

std::optional<std::filesystem::path> Resources::FindFile(std::string_view path,
                                                         std::initializer_list<std::string_view> exts) const {
    if (!SafePath(path)) return std::nullopt;
    for (auto ext : exts) {
        auto full = root_ / (std::string(path) + std::string(ext));
        std::error_code ec;
        if (std::filesystem::is_regular_file(full, ec)) return full;
    }
    return std::nullopt;
}

}  // namespace engine
