/*
 * Owns the research items by type and answers questions across them. Init builds them from
 * RefUpgrade's cache, so that table has to be loaded first. Counting affordable items runs back
 * through this class: CanUpgrade asks GetCost, which for a Common item with a world row calls
 * GetProfit for the discount.
 */
#include "progression/UpgradeMgr.h"

#include "economy/EconomyHooks.h"
#include "economy/ProgressionHooks.h"
#include "framework/Probes.h"
#include "refdata/RefUpgrade.h"

UpgradeMgr::UpgradeMgr() {
    // Looks the instance up when the hook is called, since this object is still being constructed
    // here.
    ProgressionHooks::Instance().upgradeProfit = [](ProfitType type) { return Instance().GetProfit(type); };
}

void UpgradeMgr::Init() {
    // Appends without clearing, so a second Init would double every item and every sum.
    for (const auto& [index, row] : RefUpgrade::cacheMap)
        upgradeDic[row.UpgradeType].push_back(std::make_unique<UpgradeInfo>(row));
    auto& probes = Probes::Instance();
    // Levels above 0 by item index; "research.<index>" reads one item (0 when not bought).
    probes.Add("research", [this] {
        nlohmann::json levels = nlohmann::json::object();
        for (const auto& [kind, list] : upgradeDic)
            for (const auto& info : list)
                if (info->Lv() > 0) levels[std::to_string(info->refUpgrade.Index)] = info->Lv();
        return levels;
    });
    probes.AddFamily("research.", [this](std::string_view rest) -> std::optional<nlohmann::json> {
        // Compared as text: "7" finds index 7, "07" finds nothing.
        for (const auto& [kind, list] : upgradeDic)
            for (const auto& info : list)
                if (std::to_string(info->refUpgrade.Index) == rest) return nlohmann::json(info->Lv());
        return std::nullopt;
    });
}

// Profits add up, they do not compound: 0.05 at level 2 and 0.1 at level 3 give 0.4.
float UpgradeMgr::GetProfit(ProfitType type) const {
    int world = EconomyHooks::Instance().CurWorldID();
    float sum = 0;
    for (const auto& [kind, list] : upgradeDic)
        for (const auto& info : list) {
            const RefUpgrade& row = info->refUpgrade;
            if ((row.WorldID == 0 || row.WorldID == world) && row.ProfitType == type)
                sum += row.Profit * static_cast<float>(info->Lv());
        }
    return sum;
}

int UpgradeMgr::GetCanUpgradeCount() const {
    int world = EconomyHooks::Instance().CurWorldID();
    int count = 0;
    for (const auto& [kind, list] : upgradeDic)
        for (const auto& info : list)
            if ((info->refUpgrade.WorldID == 0 || info->refUpgrade.WorldID == world) && info->CanUpgrade())
                ++count;
    return count;
}

// The pointers are borrowed; upgradeDic keeps ownership.
std::vector<UpgradeInfo*> UpgradeMgr::GetTypeList(UpgradeType type) const {
    std::vector<UpgradeInfo*> out;
    auto it = upgradeDic.find(type);
    if (it == upgradeDic.end()) return out;
    int world = EconomyHooks::Instance().CurWorldID();
    for (const auto& info : it->second) {
        int w = info->refUpgrade.WorldID;
        // In world 101 the Common list holds worlds 101 and 102; in world 103 only its own.
        if (type == UpgradeType::Epic || (w >= world && (w == world || w <= 102))) out.push_back(info.get());
    }
    return out;
}
