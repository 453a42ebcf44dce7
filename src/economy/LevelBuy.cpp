/*
 * Prices a purchase of one or more levels first and carries it out second, so a button can show
 * the very plan a tap will buy. PlanLevels spends nothing; BuyLevels takes its result and charges
 * the summed price before raising the levels.
 */
#include "economy/LevelBuy.h"

#include <algorithm>

#include "economy/CurrencyMgr.h"

LevelBuy PlanLevels(int level, int maxLevel, int amount, double cash,
                    const std::function<double(int)>& priceAt) {
    LevelBuy plan;
    int room = std::max(0, maxLevel - level);
    if (room == 0) {
        plan.refusal = LevelBuyRefusal::MaxLevel;
        return plan;
    }
    if (amount != BuyAmount::MAX) {
        plan.levels = std::min(std::max(amount, 1), room);
        for (int i = 0; i < plan.levels; ++i) plan.price += priceAt(level + i);
        // `!(>=)` so a price that is not a number is never paid.
        if (!(cash >= plan.price)) plan.refusal = LevelBuyRefusal::Cash;
        return plan;
    }
    // With 30 cash and prices of 10, 15 and 20 the sum goes 10, 25, then 45 is too much: two
    // levels for 25.
    while (plan.levels < room) {
        double next = plan.price + priceAt(level + plan.levels);
        if (!(cash >= next)) break;
        plan.price = next;
        ++plan.levels;
    }
    if (plan.levels == 0) {
        // Nothing affordable: the button shows the next level's price, greyed.
        plan.levels = 1;
        plan.price = priceAt(level);
        plan.refusal = LevelBuyRefusal::Cash;
    }
    return plan;
}

LevelBuy BuyLevels(const LevelBuy& plan, const std::function<void(int)>& raise) {
    if (!plan.CanBuy()) return plan;
    CurrencyMgr::Instance().MinusCoin(plan.price);
    raise(plan.levels);
    return plan;
}
