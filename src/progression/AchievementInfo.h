#pragma once

#include <memory>
#include <vector>

#include "progression/AchievementData.h"

// The achievements of one world and the profit its claimed ones give.
class AchievementInfo {
public:
    explicit AchievementInfo(int _worldID);

    void InitAchievement(const RefAchievement& row);
    void AddAchievement(AchievementType type, int productID, int value);
    // Recomputes TotalProfit; sends AchievementProfitChange when it moved.
    void CheckProfit();
    void Skip();
    void SaveData();

    int worldID;
    std::vector<std::unique_ptr<AchievementData>> dataList;
    float TotalProfit = 0;
};
