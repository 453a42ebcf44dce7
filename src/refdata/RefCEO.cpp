/*
 * Reads one manager row and finds rows by Index. No getter used here throws: a bad number becomes
 * 0 and a missing text column an empty string.
 */
#include "refdata/RefCEO.h"

void RefCEO::LoadByLine(const CellMap& _value, int _line) {
    RefBase::LoadByLine(_value, _line);
    Index = GetInt("Index");
    Name = GetString("Name");
    Skills = GetString("Skills");
    Probability = GetInt("Probability");
    Cost = GetInt("Cost");
    Icon = GetString("Icon");
    Desc = GetString("Desc");
    BuildingID = GetInt("BuildingID");
    BuildingName = GetString("BuildingName");
}

const RefCEO* RefCEO::GetRef(int id) {
    return LookUp(cacheMap, id, "error RefCEO key:");
}
