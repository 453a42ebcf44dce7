/*
 * Reads one map row; ShowZoo becomes true only for the text "true", in any letter case.
 */
#include "refdata/RefMap.h"

void RefMap::LoadByLine(const CellMap& _value, int _line) {
    RefBase::LoadByLine(_value, _line);
    Index = GetInt("Index");
    MapName = GetString("MapName");
    ShowZoo = GetBool("ShowZoo");
    FactoryType = GetEnum<::FactoryType>("FactoryType");
}

const RefMap* RefMap::GetRef(int id) {
    return LookUp(cacheMap, id, "error RefMap key:");
}
