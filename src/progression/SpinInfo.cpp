/*
 * Works out what a wheel slice is worth and pays it into the player's currencies. GetReward asks
 * GetRewardValue afresh, so a coin prize follows the income at the moment of payment, which may
 * differ from a value read earlier.
 */
#include "progression/SpinInfo.h"

#include "economy/CurrencyMgr.h"
#include "economy/EconomyHooks.h"

double SpinInfo::GetRewardValue() const {
    switch (refSpin.RewardType) {
        case RewardType::Coin:
            return EconomyHooks::Instance().FactorysPerSecondIncome() * refSpin.Value;
        case RewardType::Item:
            return 1.0;
        case RewardType::Diamond:
            return refSpin.Value;
    }
    return 0;
}

void SpinInfo::GetReward() const {
    switch (refSpin.RewardType) {
        case RewardType::Coin:
            CurrencyMgr::Instance().AddCoin(GetRewardValue());
            break;
        case RewardType::Diamond:
            CurrencyMgr::Instance().AddDiamond(GetRewardValue());
            break;
        case RewardType::Item:
            break;
    }
}
