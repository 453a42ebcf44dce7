#pragma once

#include <tsl/ordered_map.h>

#include <memory>
#include <vector>

#include "framework/Singleton.h"
#include "progression/UpgradeInfo.h"

// Every research item, and the summed bonus of one kind in the current world.
class UpgradeMgr : public Singleton<UpgradeMgr> {
public:
    // Lends the factories the research profits (ProgressionHooks).
    UpgradeMgr();
    void Init();
    void InitMsg() {}
    void Clear() {}
    void ClearMsg() {}

    float GetProfit(ProfitType type) const;
    int GetCanUpgradeCount() const;
    // Epic: every item; Common: the current world's items and a preview of later worlds to 102.
    std::vector<UpgradeInfo*> GetTypeList(UpgradeType type) const;

    tsl::ordered_map<UpgradeType, std::vector<std::unique_ptr<UpgradeInfo>>> upgradeDic;
};
