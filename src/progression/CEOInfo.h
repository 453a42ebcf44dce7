#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "refdata/RefCEO.h"
#include "refdata/RefCEOSkill.h"

// One manager: hired from level 1, up to level 5; each skill grows with the level.
class CEOInfo {
public:
    static constexpr std::string_view CEO_LV_KEY = "CEOLv_";
    static constexpr int MAX_LV = 5;

    explicit CEOInfo(const RefCEO& _refCEO);

    int Lv() const { return m_lv; }
    void SetLv(int value);

    // Diamonds for the next level.
    double GetCost() const;
    bool CanUpgrade() const;
    bool IsMax() const;
    // Pays unless free, raises the level, sends CEOUpgrade; nothing when it cannot pay.
    void Upgrade(bool free);
    float GetSkillAddition(const RefCEOSkill& refSkill) const;
    const std::string& GetName() const { return refCEO.Name; }
    const std::string& GetCEOIcon() const { return refCEO.Icon; }

    RefCEO refCEO;
    std::vector<RefCEOSkill> skillList;

private:
    int m_lv = 0;
};
