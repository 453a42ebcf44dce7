/*
 * Starts a child that inherits this process's environment and standard streams, then blocks until
 * it ends.
 */
#include "RunProgram.h"

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

int RunProgram(const std::vector<std::string>& args) {
    if (args.empty()) return -1;
    std::vector<char*> argv;
    // The pointers borrow from args, which outlives the spawn call.
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) < 0) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
