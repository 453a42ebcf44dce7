#pragma once

#include <tsl/ordered_map.h>

#include <memory>
#include <vector>

#include "framework/Send.h"
#include "framework/Singleton.h"
#include "progression/AchievementInfo.h"

// Achievements by world: progress of the current world, claims, and each world's profit multiplier.
class AchievementMgr : public Singleton<AchievementMgr> {
public:
    // Lends the floors the worlds' achievement profits (ProgressionHooks).
    AchievementMgr();
    void Init();
    void InitMsg();
    void Clear();
    void ClearMsg();

    // The world's summed profit of claimed achievements; 0 for a world without achievements.
    float GetProfit(int worldID) const;
    std::vector<AchievementData*> GetDataList() const;
    int GetCanCompleteCount() const;
    void Skip(int worldID);
    void SaveData();

    void OnAddAchievement(const Payload& objs);
    void OnSaveGame(const Payload& objs);
    void OnWorldChange(const Payload& objs);

    tsl::ordered_map<int, std::unique_ptr<AchievementInfo>> infoDic;

private:
    void InitDic();
    std::vector<Send::Subscription> subs_;
};
