#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Phone services the game asks for. On the desktop most of them only log.
class Device {
public:
    // -1: the screen never sleeps while the game runs.
    void SetSleepTimeout(int timeout);
    int sleepTimeout() const { return sleepTimeout_; }
    // A light haptic pulse; the desktop has none, so a log line stands for it.
    void Vibrate(std::string_view kind);
    int vibrations() const { return vibrations_; }
    // The store's rating prompt; the desktop has no store, so a log line stands for it.
    void RequestStoreRating();
    int storeRatingRequests() const { return storeRatingRequests_; }
    // The system language, as the platform's language enumeration value (10 = English).
    int systemLanguage() const { return systemLanguage_; }
    void SetSystemLanguage(int language) { systemLanguage_ = language; }
    // The system language from a locale name: POSIX ("de_DE.UTF-8", LANG/LC_ALL) or a browser's
    // BCP 47 tag ("pt-BR"); "C", "POSIX" and unknown languages give English.
    void SetSystemLocale(std::string_view locale) { systemLanguage_ = LanguageOfLocale(locale); }
    static int LanguageOfLocale(std::string_view locale);

    // The system clipboard where a window is open; a private one in headless runs and tests.
    void SetClipboardText(const std::string& text);
    std::string GetClipboardText() const;

private:
    int sleepTimeout_ = 0;
    int vibrations_ = 0;
    int storeRatingRequests_ = 0;
    int systemLanguage_ = 10;
    std::string clipboard_;
};

// Analytics events as JSON lines in the data folder (kept in memory when there is no folder).
class Analytics {
public:
    explicit Analytics(std::optional<std::filesystem::path> file = std::nullopt) : file_(std::move(file)) {}

    void Record(const nlohmann::json& event);
    const std::vector<nlohmann::json>& events() const { return events_; }

private:
    std::optional<std::filesystem::path> file_;
    std::vector<nlohmann::json> events_;
};

}  // namespace engine
