/*
 * Starts a child process with two pipes as its standard input and output, then exchanges JSON with
 * it in lock step. Each command blocks until a full answer line or end of file arrives, so calls
 * must not overlap. Finishing closes both streams and reaps the child, after which further
 * commands get an error object.
 */
#include "GameProcess.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

GameProcess::GameProcess(const std::filesystem::path& binary, const std::vector<std::string>& args,
                         const std::filesystem::path& logFile) {
    int toGame[2];
    int fromGame[2];
    if (pipe(toGame) != 0) throw std::runtime_error("no pipe to the game");
    if (pipe(fromGame) != 0) {
        close(toGame[0]);
        close(toGame[1]);
        throw std::runtime_error("no pipe from the game");
    }
    // Everything the child needs is built before fork: only async-signal-safe calls after it.
    std::vector<std::string> argv = {binary.string(), "--script", "-"};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv;
    // These pointers refer into the strings of argv, which must not change from here until execve.
    for (auto& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    std::string log = logFile.string();
    // The player reads the buttons' English texts ("Free", "Max"): a fresh save starts in English
    // whatever the tester's locale is.
    std::vector<std::string> env = {"LC_ALL=C.UTF-8"};
    for (char** e = environ; *e; ++e)
        if (std::string_view(*e).rfind("LC_ALL=", 0) != 0) env.emplace_back(*e);
    std::vector<char*> cenv;
    for (auto& e : env) cenv.push_back(e.data());
    cenv.push_back(nullptr);
    pid_ = fork();
    if (pid_ < 0) {
        for (int fd : {toGame[0], toGame[1], fromGame[0], fromGame[1]}) close(fd);
        throw std::runtime_error("the game could not be started");
    }
    if (pid_ == 0) {
        dup2(toGame[0], STDIN_FILENO);
        dup2(fromGame[1], STDOUT_FILENO);
        int err = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (err >= 0) dup2(err, STDERR_FILENO);
        // Its own copy of the script's write end must go too, or the child would never see end of
        // input. Numbers up to 2 are standard streams and stay open.
        for (int fd : {toGame[0], toGame[1], fromGame[0], fromGame[1], err})
            if (fd > STDERR_FILENO) close(fd);
        execve(cargv[0], cargv.data(), cenv.data());
        // Reached only if execve fails; Finish then returns 127. _exit leaves the parent's copied
        // stdio buffers unflushed.
        _exit(127);
    }
    close(toGame[0]);
    // While the parent held this write end, reading after the child's death would block instead of
    // reaching end of file.
    close(fromGame[1]);
    in_ = fdopen(toGame[1], "w");
    out_ = fdopen(fromGame[0], "r");
}

GameProcess::~GameProcess() {
    if (pid_ > 0) {
        // After an earlier Finish, pid_ is -1 and no signal is sent.
        kill(pid_, SIGTERM);
        Finish();
    }
}

nlohmann::json GameProcess::Send(const nlohmann::json& command) {
    auto gone = [] { return nlohmann::json{{"ok", false}, {"error", "the game is not running"}}; };
    if (!running()) return gone();
    std::string text = command.dump() + "\n";
    // Without the flush the command could stay in the buffer while both sides wait for each other.
    if (std::fputs(text.c_str(), in_) < 0 || std::fflush(in_) != 0) return gone();
    line_.clear();
    for (int c = std::fgetc(out_); c != EOF && c != '\n'; c = std::fgetc(out_))
        line_.push_back(static_cast<char>(c));
    if (line_.empty()) return gone();
    // With exceptions turned off, bad JSON comes back as a discarded value.
    auto answer = nlohmann::json::parse(line_, nullptr, false);
    if (answer.is_discarded()) return {{"ok", false}, {"error", "unreadable answer: " + line_}};
    return answer;
}

int GameProcess::Finish() {
    if (in_) std::fclose(in_);
    in_ = nullptr;
    // Closed before the wait, so a child blocked on a full output pipe can't hang it.
    if (out_) std::fclose(out_);
    out_ = nullptr;
    if (pid_ <= 0) return -1;
    int status = 0;
    pid_t waited = waitpid(pid_, &status, 0);
    pid_ = -1;
    // A child ended by a signal has no exit status and also gives -1.
    if (waited < 0 || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}
