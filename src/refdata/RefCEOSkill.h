#pragma once

#include <string>

#include "refdata/RefBase.h"
#include "refdata/RefEnums.h"
#include "refdata/RefTable.h"

// One manager skill. Table "refdata/ceoskill", keyed by Index.
class RefCEOSkill : public RefBase {
public:
    int Index = 0;
    ::CEOSkillType CEOSkillType = ::CEOSkillType{};
    std::string Desc;
    float Add = 0.0f;

    std::string GetFirstKeyName() const override { return "Index"; }
    std::string_view ClassName() const override { return "RefCEOSkill"; }
    void LoadByLine(const CellMap& _value, int _line) override;

    static inline RefTable<RefCEOSkill> cacheMap;
    // Logs "error RefCEOSkill key:" + id and gives nothing when no row has the id.
    static const RefCEOSkill* GetRef(int id);
};
