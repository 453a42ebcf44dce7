#pragma once

#include <string>

// Numbers as the game's display formats write them: a point, no grouping, halves rounded away
// from zero, working from the first `significant` digits (15 for double, 7 for float amounts).
class NumberText {
public:
    // "#0", "#0.0", "#0.00": `decimals` decimals; `shift` moves the point right first (2 for %).
    static std::string Fixed(double v, int decimals, int significant = 15, int shift = 0);
    // "0%" of a single-precision value: 0.15 gives "15%".
    static std::string Percent(float v);
};
