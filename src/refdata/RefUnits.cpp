/*
 * Reads a suffix row by column name and finds it by UnitsID, or gives nullptr.
 */
#include "refdata/RefUnits.h"

void RefUnits::LoadByLine(const CellMap& _value, int _line) {
    RefBase::LoadByLine(_value, _line);
    UnitsID = GetInt("UnitsID");
    Part = GetString("Part");
}

const RefUnits* RefUnits::GetRef(int id) {
    return LookUp(cacheMap, id, "error RefUnits key:");
}
