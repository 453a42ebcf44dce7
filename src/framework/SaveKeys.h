#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs/SaveCode.h"

// The shapes of the keys this game writes, each with its kind and the bounds its owner reads it
// with. A save code is only taken when every row fits one, so an import never brings a key the
// game would misread (a "Diamond" with U+0000 after it) or a value its reader would refuse.
// A new saved key needs its shape here (the transfer tests play a game and check every key).
class SaveKeys {
public:
    // Why this row is no row of a save of this game, or nothing when it fits.
    static std::optional<std::string> Refuse(std::string_view key, const engine::PrefsStore::Value& value);
    // The first refused row's reason, or nothing.
    static std::optional<std::string> RefuseAny(const std::vector<engine::SaveCode::Row>& rows);
    // Whether `key` has a shape: '#' stands for one or more digits, '*' for a name of letters,
    // digits and '_'.
    static bool Matches(std::string_view pattern, std::string_view key);
};
