#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the base services ask of the tables and the economy, which sit above them. The game
// connects these when it registers its components (ConnectBaseHooks); unconnected, they answer as
// empty tables and an idle factory would. They outlive the managers' resets: the answers come from
// whatever managers are current.
struct BaseHooks {
    // A text in the player's language, or nothing when no row of the language table has it.
    static inline std::function<std::optional<std::string>(std::string_view)> findText;
    // `format` with {0}, {1} ... filled from `args`; nothing when it is malformed.
    static inline std::function<std::optional<std::string>(std::string_view format,
                                                           const std::vector<std::string>& args)>
        formatText;
    // The suffix of an amount divided `divisions` (1 or more) times by 1000; "" when there is none.
    static inline std::function<std::string(int divisions)> unitSuffix;
    // Whether anything produces: play time counts only then.
    static inline std::function<bool()> producing;
    // One more minute of play time was counted.
    static inline std::function<void()> playMinuteCounted;
};
