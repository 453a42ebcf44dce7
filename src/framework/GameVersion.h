#pragma once

#include <string_view>

// The game's version: logged at start-up (Launch::Version) and shown in the settings.
inline constexpr std::string_view kGameVersion = "1.2.1";
