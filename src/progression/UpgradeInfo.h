#pragma once

#include <string>
#include <string_view>

#include "refdata/RefUpgrade.h"

// One research item, bought level by level with cash (Common) or diamonds (Epic).
class UpgradeInfo {
public:
    static constexpr std::string_view UPGRADE_LV_KEY = "{0}_UpgradeLv";

    explicit UpgradeInfo(const RefUpgrade& _refUpgrade);

    int Lv() const { return m_Lv; }
    void SetLv(int value);

    bool IsMax() const;
    float GetLvProgress() const;
    // Counts only in its own world (or in every world for world 0).
    bool IsUnLock() const;
    // Price of the next level in the item's currency.
    double GetCost() const;
    bool CanUpgrade() const;
    // 1 when a free (ad) level should be offered.
    int CanFreeUpgradeCount() const;
    // Profit × level; 0 means the current level.
    float GetProfit(int _lv) const;
    std::string GetProfitStr(int _lv) const;
    // Pays unless free, raises the level, sends ResearchRefresh. Checks neither maximum nor balance.
    void Upgrade(bool isFree);

    RefUpgrade refUpgrade;

private:
    int m_Lv = 0;
    mutable bool reportedNoWorld_ = false;
};
