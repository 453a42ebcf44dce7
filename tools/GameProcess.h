#pragma once

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

// The game as a child process that runs an automation script from standard input: one command
// line out, one answer line back, as QA scripts talk to it.
class GameProcess {
public:
    // Starts `binary` with `args` after "--script -"; the game's log goes to `logFile`.
    GameProcess(const std::filesystem::path& binary, const std::vector<std::string>& args,
                const std::filesystem::path& logFile);
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool running() const { return pid_ > 0 && in_ && out_; }
    // The answer to one command; {"ok":false,"error":...} when the game is gone.
    nlohmann::json Send(const nlohmann::json& command);
    // Closes the script and waits: the game's exit status (-1 when it could not be had).
    int Finish();

private:
    int pid_ = -1;
    std::FILE* in_ = nullptr;   // the game's standard input
    std::FILE* out_ = nullptr;  // the game's standard output
    std::string line_;
};
