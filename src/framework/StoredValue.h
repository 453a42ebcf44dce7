#pragma once

#include <cstdint>
#include <string_view>

// Reads of saved values bounded to what the game itself can have written, so that a hand-edited
// or damaged save cannot break the economy. A value that has to be changed or refused is logged
// once with its key; the stored value stays as it is until the game next writes the key.
class StoredValue {
public:
    // The largest balance or coin store the game keeps: far above what the last floor earns, and
    // far enough below the double range that sums and boosts stay finite.
    static constexpr double MAX_AMOUNT = 1e300;

    // An int (level, id, count) clamped into [lo, hi].
    static int Int(std::string_view key, int def, int lo, int hi);
    // Epoch seconds kept as text, clamped into [lo, hi]; text that is no whole number reads as 0.
    static std::int64_t Stamp(std::string_view key, std::int64_t lo, std::int64_t hi);
    // An amount kept as whole-number text. Text that is no number, and amounts that are not finite
    // or lie outside [lo, hi], are refused: the read gives `def`.
    static double Amount(std::string_view key, double def, double lo = 0, double hi = MAX_AMOUNT);

    // The same rules on a value not yet in the store (a save code's rows), without a log line.
    static bool AmountFits(std::string_view text, double lo = 0, double hi = MAX_AMOUNT);
    static bool StampFits(std::string_view text);
};
