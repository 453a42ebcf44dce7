/*
 * Reads an upgrade's columns into typed fields and finds loaded upgrades by id.
 */
#include "refdata/RefUpgrade.h"

void RefUpgrade::LoadByLine(const CellMap& _value, int _line) {
    RefBase::LoadByLine(_value, _line);
    Index = GetInt("Index");
    WorldID = GetInt("WorldID");
    UpgradeType = GetEnum<::UpgradeType>("UpgradeType");
    Name = GetString("Name");
    Icon = GetString("Icon");
    Desc = GetString("Desc");
    BaseCost = GetInt("BaseCost");
    Profit = GetFloat("Profit");
    ProfitType = GetEnum<::ProfitType>("ProfitType");
    Max = GetInt("Max");
    GrindRate = GetFloat("GrindRate");
}

// The id is matched against Index, the table's key, not WorldID; an unknown id gives nullptr, so
// check before use.
const RefUpgrade* RefUpgrade::GetRef(int id) {
    return LookUp(cacheMap, id, "error RefUpgrade key:");
}
