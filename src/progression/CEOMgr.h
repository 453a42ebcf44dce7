#pragma once

#include <tsl/ordered_map.h>

#include <memory>
#include <string_view>
#include <vector>

#include "framework/Send.h"
#include "framework/Singleton.h"
#include "progression/CEOInfo.h"

// The managers the player hires with diamonds and the summed strength of their skills.
class CEOMgr : public Singleton<CEOMgr> {
public:
    static constexpr std::string_view HIRE_CEO_COUNT_KEY = "HireCEOCount";

    // Lends the factories the skills' strength (ProgressionHooks).
    CEOMgr();
    void Init();
    void InitMsg();
    void Clear();
    void ClearMsg();

    int HireCount() const { return m_hireCount; }
    void SetHireCount(int value);

    double GetHireCost(int buidingID) const;
    bool CanHire(int buidingID) const;
    bool HasCEOLock() const;
    // A random unhired manager, weighted; the very first hire is free and gives the first manager.
    void RandomHire(bool fix);
    void HireCEO(CEOInfo& ceoInfo);
    CEOInfo* GetInfo(int index);
    float GetTypeAddition(CEOSkillType skillType) const;
    bool CanUnlockOrUpgrade() const;
    void RefreshAddition();

    void CEOUpgrade(const Payload& objs);

    std::vector<std::unique_ptr<CEOInfo>> infoList;
    tsl::ordered_map<CEOSkillType, float> additionDic;

private:
    int m_hireCount = 0;
    Send::Subscription ceoUpgradeSub_;
};
