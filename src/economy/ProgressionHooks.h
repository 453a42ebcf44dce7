#pragma once

#include <cstdint>
#include <functional>

#include "framework/Singleton.h"
#include "refdata/RefEnums.h"

// What the factories, floors and offline earnings need to know of the progression systems (managers,
// research, achievements, boosts). Each progression manager fills its part when it is made; until
// then they answer as that manager would before its Init: nothing hired, researched or won, no boost.
class ProgressionHooks : public Singleton<ProgressionHooks> {
public:
    // The summed strength of the hired managers' skills of one kind (CEOMgr.GetTypeAddition).
    std::function<float(CEOSkillType)> ceoAddition;
    // The bought research's profit of one kind in the current world (UpgradeMgr.GetProfit).
    std::function<float(ProfitType)> upgradeProfit;
    // The completed achievements' profit of a world (AchievementMgr.GetProfit).
    std::function<float(int)> achievementProfit;
    // The running boosts' summed multiplier (BoostMgr.GetTotalMul).
    std::function<float()> boostTotalMul;
    // Offline gain of an income per second over a time away, boosts counted (BoostMgr.CountBoostReward).
    std::function<double(double, std::int64_t)> boostReward;

    float CEOAddition(CEOSkillType type) const;
    float UpgradeProfit(ProfitType type) const;
    float AchievementProfit(int worldID) const;
    float BoostTotalMul() const;
    double CountBoostReward(double income, std::int64_t time) const;
};
