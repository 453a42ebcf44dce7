/*
 * Sends log lines through one shared spdlog logger and edits its list of sinks at run time. Info,
 * Warning and Error go through Write, which maps the level; SetFile and SetStderr add or remove
 * sinks, and a LogCapture is one more sink, so it sees what passes the level filter even with
 * stderr off. spdlog does not lock that list, so sinks must not change while another thread logs.
 */
#include "platform/log/Log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <mutex>

namespace engine {

namespace {

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return spdlog::level::info;
        case LogLevel::Warning:
            return spdlog::level::warn;
        case LogLevel::Error:
            return spdlog::level::err;
    }
    return spdlog::level::info;
}

LogLevel FromSpd(spdlog::level::level_enum level) {
    // spdlog's levels rise from trace to critical, so critical also becomes Error, while trace and
    // debug end up as Info.
    if (level >= spdlog::level::err) return LogLevel::Error;
    if (level == spdlog::level::warn) return LogLevel::Warning;
    return LogLevel::Info;
}

struct State {
    std::shared_ptr<spdlog::logger> logger;
    std::shared_ptr<spdlog::sinks::sink> stderrSink;
    std::shared_ptr<spdlog::sinks::sink> fileSink;
    bool stderrOn = true;

    State() {
        stderrSink = std::make_shared<spdlog::sinks::stderr_sink_mt>();
        stderrSink->set_pattern("[%H:%M:%S.%e] [%l] %v");
        logger = std::make_shared<spdlog::logger>("farmtower", stderrSink);
        logger->set_level(spdlog::level::info);
        logger->flush_on(spdlog::level::warn);
    }
};

State& S() {
    static State state;
    return state;
}

void Write(LogLevel level, std::string_view text) {
    // The text is an argument, not the format string, so braces in it print as they are.
    S().logger->log(ToSpd(level), "{}", text);
}

}  // namespace

struct LogCapture::Sink : spdlog::sinks::base_sink<std::mutex> {
    std::vector<LogLine> lines;

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        // The payload is a view that lasts just for this call, so it is copied. It lacks the
        // pattern's time and level, which lets Count compare it with the logged text.
        lines.push_back({FromSpd(msg.level), std::string(msg.payload.data(), msg.payload.size())});
    }
    void flush_() override {}
};

namespace Log {
void Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void SetLevel(LogLevel level) {
    S().logger->set_level(ToSpd(level));
}

void SetFile(const std::filesystem::path& file) {
    auto& sinks = S().logger->sinks();
    if (S().fileSink) sinks.erase(std::remove(sinks.begin(), sinks.end(), S().fileSink), sinks.end());
    try {
        S().fileSink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(file.string(), false);
        S().fileSink->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
        sinks.push_back(S().fileSink);
    } catch (const spdlog::spdlog_ex& e) {
        // When opening fails, fileSink still holds any earlier sink, already taken off the list;
        // it is dropped before the error goes to the sinks that remain.
        S().fileSink.reset();
        Error(std::string("Log file not writable: ") + e.what());
    }
}

void SetStderr(bool on) {
    auto& sinks = S().logger->sinks();
    if (on == S().stderrOn) return;
    S().stderrOn = on;
    if (on) {
        sinks.insert(sinks.begin(), S().stderrSink);
    } else {
        sinks.erase(std::remove(sinks.begin(), sinks.end(), S().stderrSink), sinks.end());
    }
}

std::string Excerpt(std::string_view text, std::size_t keep) {
    // The slack of 16 spares texts that the note would hardly shorten: with keep at 48, 64 bytes
    // come back whole, while 65 ASCII bytes become 48 plus the 14 of "... (65 bytes)".
    if (text.size() <= keep + 16) return std::string(text);
    std::size_t cut = keep;
    // Back up over UTF-8 continuation bytes so the line stays valid text.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0u) == 0x80u) --cut;
    return std::string(text.substr(0, cut)) + "... (" + std::to_string(text.size()) + " bytes)";
}
}  // namespace Log

LogCapture::LogCapture() : sink_(std::make_shared<Sink>()) {
    S().logger->sinks().push_back(sink_);
}

LogCapture::~LogCapture() {
    auto& sinks = S().logger->sinks();
    // Removal goes by pointer, so overlapping captures can end in any order.
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
}

const std::vector<LogLine>& LogCapture::Lines() const {
    return sink_->lines;
}

bool LogCapture::Has(LogLevel level, std::string_view text) const {
    return Count(level, text) > 0;
}

bool LogCapture::Contains(std::string_view part) const {
    return std::any_of(sink_->lines.begin(), sink_->lines.end(),
                       [&](const LogLine& l) { return l.text.find(part) != std::string::npos; });
}

int LogCapture::Count(LogLevel level, std::string_view text) const {
    return static_cast<int>(std::count_if(sink_->lines.begin(), sink_->lines.end(), [&](const LogLine& l) {
        return l.level == level && l.text == text;
    }));
}

void LogCapture::Clear() {
    sink_->lines.clear();
}

}  // namespace engine
