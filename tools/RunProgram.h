#pragma once

#include <string>
#include <vector>

// Runs a program with these arguments (args[0] found on PATH), without a shell, and waits: its
// exit status, or -1 when it could not be started or did not exit normally.
int RunProgram(const std::vector<std::string>& args);
