#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// The game's log: error, warning and info lines to stderr and, once a file is set, to a file.
namespace Log {
void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);

// Lines below `level` are dropped everywhere.
void SetLevel(LogLevel level);
// Adds a log file (the data folder's farmtower.log in the game).
void SetFile(const std::filesystem::path& file);
// Tests and quiet tools keep stderr clean.
void SetStderr(bool on);

// A stored value or key as a log line shows it: whole when short, else its first `keep` bytes
// (cut at a character boundary) and its length, so a huge text never floods the log.
std::string Excerpt(std::string_view text, std::size_t keep = 48);
}  // namespace Log

// Records every line logged while it lives; tests read the lines back.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const;
    bool Has(LogLevel level, std::string_view text) const;
    bool Contains(std::string_view part) const;
    int Count(LogLevel level, std::string_view text) const;
    void Clear();

private:
    struct Sink;
    std::shared_ptr<Sink> sink_;
};

}  // namespace engine
