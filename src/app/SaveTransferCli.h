#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>

#include "AppOptions.h"

// --export-save FILE and --import-save FILE: the save transfer without starting the game.
// Nothing when neither flag was given; else the exit status.
std::optional<int> RunSaveTransfer(const AppOptions& o, const std::filesystem::path& saveFile,
                                   std::istream& in, std::ostream& out, std::ostream& err);
