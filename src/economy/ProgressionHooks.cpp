/*
 * Forwards each question to the function a progression system has set, or gives a neutral answer
 * while that is empty, since calling an empty std::function throws. Additions fall back to 0 and
 * the boost multiplier to 1.
 */
#include "economy/ProgressionHooks.h"

float ProgressionHooks::CEOAddition(CEOSkillType type) const {
    return ceoAddition ? ceoAddition(type) : 0.0f;
}

float ProgressionHooks::UpgradeProfit(ProfitType type) const {
    return upgradeProfit ? upgradeProfit(type) : 0.0f;
}

float ProgressionHooks::AchievementProfit(int worldID) const {
    return achievementProfit ? achievementProfit(worldID) : 0.0f;
}

float ProgressionHooks::BoostTotalMul() const {
    return boostTotalMul ? boostTotalMul() : 1.0f;
}

double ProgressionHooks::CountBoostReward(double income, std::int64_t time) const {
    // Without boosts every second away earns the plain income.
    return boostReward ? boostReward(income, time) : static_cast<double>(time) * income;
}
