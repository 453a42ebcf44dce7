/*
 * Reads one manager skill row; an empty CEOSkillType cell gives AwayTime, value 0, while an
 * unknown name fails the row.
 */
#include "refdata/RefCEOSkill.h"

void RefCEOSkill::LoadByLine(const CellMap& _value, int _line) {
    RefBase::LoadByLine(_value, _line);
    Index = GetInt("Index");
    CEOSkillType = GetEnum<::CEOSkillType>("CEOSkillType");
    Desc = GetString("Desc");
    Add = GetFloat("Add");
}

const RefCEOSkill* RefCEOSkill::GetRef(int id) {
    return LookUp(cacheMap, id, "error RefCEOSkill key:");
}
