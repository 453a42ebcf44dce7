#pragma once

#include <functional>

#include "framework/BuyAmount.h"

// Why a tap on an upgrade button buys nothing.
enum class LevelBuyRefusal { None = 0, MaxLevel = 1, Cash = 2, Closed = 3 };

// What one tap on an upgrade button buys: the levels, their summed price, or why not. A refusal
// for cash still names the levels and price the button shows.
struct LevelBuy {
    int levels = 0;
    double price = 0;
    LevelBuyRefusal refusal = LevelBuyRefusal::None;

    bool CanBuy() const { return refusal == LevelBuyRefusal::None; }
};

// Plans `amount` levels from `level` up to `maxLevel` (Max: as many as `cash` pays, at least one
// shown), each level at `priceAt(level it is bought at)`, summed in order.
LevelBuy PlanLevels(int level, int maxLevel, int amount, double cash,
                    const std::function<double(int)>& priceAt);

// Buys what `plan` names when it can buy: one MinusCoin of the summed price, then
// `raise(levels)`. Returns the plan, so a refusal says why.
LevelBuy BuyLevels(const LevelBuy& plan, const std::function<void(int)>& raise);
