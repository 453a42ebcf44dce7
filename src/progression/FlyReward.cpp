/*
 * Draws the flying reward's prize and later settles it. Draw only decides and changes no balance;
 * the caller keeps the FlyPrize and hands it to Pay, which adds the cash or broadcasts the start
 * of the boost or auto-collect.
 */
#include "progression/FlyReward.h"

#include <algorithm>
#include <vector>

#include "economy/CurrencyMgr.h"
#include "economy/FactoryMgr.h"
#include "framework/Send.h"
#include "framework/ToolMgr.h"
#include "progression/UpgradeMgr.h"

std::optional<FlyPrize> FlyReward::Draw() {
    FactoryMgr& factories = FactoryMgr::Instance();
    if (factories.FactorysPerSecondIncome <= 0) return std::nullopt;
    std::vector<FlyRewardType> candidates = {FlyRewardType::Coin, FlyRewardType::Boost,
                                             FlyRewardType::AutoCollect};
    // Coin is never removed, so the list cannot be empty when the index is drawn.
    if (factories.AutoCollect) std::erase(candidates, FlyRewardType::AutoCollect);
    if (factories.BoostOpen) std::erase(candidates, FlyRewardType::Boost);
    FlyPrize prize;
    prize.type = candidates[static_cast<std::size_t>(
        ToolMgr::Instance().Range(0, static_cast<int>(candidates.size())))];
    // Income 50 with a free-cash profit of 0.5 gives 50 * 300 * 1.5 = 22500.
    if (prize.type == FlyRewardType::Coin)
        prize.cash = factories.FactorysPerSecondIncome * CASH_SECONDS *
                     (1.0 + static_cast<double>(UpgradeMgr::Instance().GetProfit(ProfitType::FreeCash)));
    return prize;
}

double FlyReward::Pay(const FlyPrize& prize) {
    switch (prize.type) {
        case FlyRewardType::Boost:
            Send::SendMsg(SendType::OpenBoost);
            return 0;
        case FlyRewardType::AutoCollect:
            Send::SendMsg(SendType::OpenAutoCollect);
            return 0;
        case FlyRewardType::Coin:
            break;
    }
    // Pays the amount fixed at the draw, so income changes since then do not alter it.
    CurrencyMgr::Instance().AddCoin(prize.cash);
    return prize.cash;
}
