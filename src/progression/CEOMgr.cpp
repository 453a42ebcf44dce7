/*
 * Holds one CEOInfo per table row, sells hires for diamonds and caches the summed skill strength
 * by type. Both ways of hiring end in CEOInfo::Upgrade, whose CEOUpgrade broadcast makes this
 * class rebuild additionDic. The factories read that cache through the hook set in the
 * constructor, so a level change counts only after RefreshAddition has run.
 */
#include "progression/CEOMgr.h"

#include "economy/CurrencyMgr.h"
#include "economy/ProgressionHooks.h"
#include "framework/LocalSave.h"
#include "framework/Probes.h"
#include "framework/StoredValue.h"
#include "framework/ToolMgr.h"

CEOMgr::CEOMgr() {
    ProgressionHooks::Instance().ceoAddition = [](CEOSkillType k) { return Instance().GetTypeAddition(k); };
}

void CEOMgr::Init() {
    // Each paid hire takes one manager of the table, so the count cannot pass the table's size.
    m_hireCount = StoredValue::Int(HIRE_CEO_COUNT_KEY, 0, 0, static_cast<int>(RefCEO::cacheMap.size()));
    for (const auto& [index, row] : RefCEO::cacheMap) infoList.push_back(std::make_unique<CEOInfo>(row));
    // Levels already present at start-up are summed here, since the handler subscribed next reacts
    // only to later upgrades.
    RefreshAddition();
    InitMsg();
    // Every manager in table order with its level (0: not hired), and the paid hires so far.
    Probes::Instance().Add("managers", [this] {
        nlohmann::json list = nlohmann::json::array();
        for (const auto& info : infoList)
            list.push_back({{"index", info->refCEO.Index}, {"name", info->GetName()}, {"lv", info->Lv()}});
        return list;
    });
    Probes::Instance().Add("managerHires", [this] { return nlohmann::json(m_hireCount); });
}

void CEOMgr::InitMsg() {
    ceoUpgradeSub_ = Send::Subscribe(SendType::CEOUpgrade, BroadcastCallBack::Of<&CEOMgr::CEOUpgrade>(this));
}

void CEOMgr::Clear() {
    ClearMsg();
}

void CEOMgr::ClearMsg() {
    ceoUpgradeSub_.reset();
}

void CEOMgr::SetHireCount(int value) {
    m_hireCount = value;
    LocalSave::SetInt(HIRE_CEO_COUNT_KEY, m_hireCount);
}

double CEOMgr::GetHireCost(int buidingID) const {
    // A nonzero id sets a fixed price: building 3 costs 60. Id 0 means a random hire, priced by
    // the paid hires so far: 0, then 20, then 40.
    return (buidingID != 0 ? buidingID : HireCount()) * 20.0;
}

bool CEOMgr::CanHire(int buidingID) const {
    return GetHireCost(buidingID) <= CurrencyMgr::Instance().Diamond();
}

bool CEOMgr::HasCEOLock() const {
    for (const auto& info : infoList)
        if (info->Lv() <= 0) return true;
    return false;
}

void CEOMgr::RandomHire(bool fix) {
    // With fix set, the hire is free: neither the balance nor the hire count changes.
    if (!CanHire(0) && !fix) return;
    std::vector<CEOInfo*> unhired;
    int total = 0;
    for (const auto& info : infoList) {
        if (info->Lv() < 1) {
            unhired.push_back(info.get());
            total += info->refCEO.Probability;
        }
    }
    // Leaves before any diamonds are taken when everyone is hired.
    if (unhired.empty()) return;
    if (!fix) {
        CurrencyMgr& currency = CurrencyMgr::Instance();
        // Payment comes before the count goes up because the price depends on the old count: at
        // count 2 it takes 40, and the next hire costs 60.
        currency.SetDiamond(currency.Diamond() - HireCount() * 20.0);
        SetHireCount(HireCount() + 1);
    }
    CEOInfo* chosen = nullptr;
    if (HireCount() == 1) {
        chosen = infoList.front().get();
        // The first manager may already be hired (a free hire came first): draw as usual then.
        if (chosen->Lv() >= 1) chosen = nullptr;
    }
    if (!chosen) {
        int r = ToolMgr::Instance().RangeWithMax(1, total);
        int sum = 0;
        // Walks the running sum of weights until it reaches the draw. With weights 10, 30 and 60
        // and a draw of 35, the sums 10 and 40 pick the second manager.
        for (CEOInfo* info : unhired) {
            sum += info->refCEO.Probability;
            if (sum >= r) {
                chosen = info;
                break;
            }
        }
        // All weights 0: nothing can be drawn by weight, take the first unhired.
        if (!chosen) chosen = unhired.front();
    }
    // Passed as free because any price was already taken above.
    chosen->Upgrade(true);
}

void CEOMgr::HireCEO(CEOInfo& ceoInfo) {
    CurrencyMgr& currency = CurrencyMgr::Instance();
    // Priced by the manager's building and not counted as a random hire, so the price of the next
    // random hire stays the same.
    currency.SetDiamond(currency.Diamond() - GetHireCost(ceoInfo.refCEO.BuildingID));
    ceoInfo.Upgrade(true);
}

CEOInfo* CEOMgr::GetInfo(int index) {
    for (auto& info : infoList)
        if (info->refCEO.Index == index) return info.get();
    return nullptr;
}

float CEOMgr::GetTypeAddition(CEOSkillType skillType) const {
    auto it = additionDic.find(skillType);
    return it == additionDic.end() ? 0.0f : it->second;
}

bool CEOMgr::CanUnlockOrUpgrade() const {
    for (const auto& info : infoList) {
        if (info->Lv() >= 1 && info->CanUpgrade()) return true;
        if (info->Lv() < 1 && CanHire(info->refCEO.BuildingID)) return true;
    }
    return false;
}

void CEOMgr::RefreshAddition() {
    // Sums restart from 0 so that a rebuild does not add to the previous one. The map exposes its
    // values as const through iterators, hence value().
    for (auto it = additionDic.begin(); it != additionDic.end(); ++it) it.value() = 0;
    // An unhired manager has level 0 and adds nothing; a skill with Add 0.5 at level 3 adds 1.5.
    for (const auto& info : infoList)
        for (const auto& skill : info->skillList)
            additionDic[skill.CEOSkillType] += skill.Add * static_cast<float>(info->Lv());
}

void CEOMgr::CEOUpgrade(const Payload& /*objs*/) {
    RefreshAddition();
}
