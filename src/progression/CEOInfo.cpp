/*
 * Holds one manager's level and skills: the level comes from the save, the skills from a
 * comma-separated list of skill indexes in the table row. Upgrade is the step that spends
 * diamonds, stores the new level and announces it with CEOUpgrade, on which CEOMgr sums the skills
 * again.
 */
#include "progression/CEOInfo.h"

#include <charconv>

#include "economy/CurrencyMgr.h"
#include "framework/LocalSave.h"
#include "framework/Send.h"
#include "framework/StoredValue.h"
#include "refdata/RefBase.h"

namespace {
std::string LvKey(int index) {
    return std::string(CEOInfo::CEO_LV_KEY) + std::to_string(index);
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}
}  // namespace

CEOInfo::CEOInfo(const RefCEO& _refCEO) : refCEO(_refCEO) {
    m_lv = StoredValue::Int(LvKey(refCEO.Index), 0, 0, MAX_LV);
    std::string_view rest = refCEO.Skills;
    while (!rest.empty()) {
        std::size_t comma = rest.find(',');
        // Blanks are trimmed because from_chars does not skip them. "3, 5,,7" yields 3, 5 and 7;
        // the empty part is passed over.
        std::string_view part = Trim(rest.substr(0, comma));
        rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
        if (part.empty()) continue;
        int index = 0;
        auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), index);
        // The whole part must be consumed, so "12x" is rejected and not read as 12.
        if (ec != std::errc() || ptr != part.data() + part.size()) {
            // A broken cell costs this skill only, not the manager.
            engine::Log::Error("RefCEO " + std::to_string(refCEO.Index) +
                               " Skills not a number: " + std::string(part));
            continue;
        }
        if (const RefCEOSkill* skill = RefCEOSkill::cacheMap.Find(index)) skillList.push_back(*skill);
    }
}

void CEOInfo::SetLv(int value) {
    m_lv = value;
    LocalSave::SetInt(LvKey(refCEO.Index), m_lv);
}

double CEOInfo::GetCost() const {
    // The price rises by 2 per level: Cost at level 1, Cost + 6 at level 4.
    return refCEO.Cost + 2.0 * Lv() - 2.0;
}

bool CEOInfo::CanUpgrade() const {
    return GetCost() <= CurrencyMgr::Instance().Diamond();
}

bool CEOInfo::IsMax() const {
    return Lv() >= MAX_LV;
}

void CEOInfo::Upgrade(bool free) {
    if (!CanUpgrade() && !free) return;
    if (!free) {
        CurrencyMgr& currency = CurrencyMgr::Instance();
        // Paid before the level rises, since GetCost reads the current level and would ask 2 more
        // after SetLv.
        currency.SetDiamond(currency.Diamond() - GetCost());
    }
    SetLv(Lv() + 1);
    Send::SendMsg(SendType::CEOUpgrade);
}

float CEOInfo::GetSkillAddition(const RefCEOSkill& refSkill) const {
    return refSkill.Add * static_cast<float>(Lv());
}
