/*
 * Reads one boost row, base call first so the getters see it; an unknown BoostType name throws and
 * fails the row.
 */
#include "refdata/RefBoost.h"

void RefBoost::LoadByLine(const CellMap& _value, int _line) {
    RefBase::LoadByLine(_value, _line);
    Index = GetInt("Index");
    BoostType = GetEnum<::BoostType>("BoostType");
    Multiple = GetFloat("Multiple");
    Time = GetInt("Time");
    IconStr = GetString("IconStr");
}

const RefBoost* RefBoost::GetRef(int id) {
    return LookUp(cacheMap, id, "error RefBoost key:");
}
