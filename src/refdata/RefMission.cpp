/*
 * Reads one mission row with three enumeration columns. If one is missing or holds an unknown
 * name, GetEnum throws out of LoadByLine and the fields after it stay unread.
 */
#include "refdata/RefMission.h"

void RefMission::LoadByLine(const CellMap& _value, int _line) {
    RefBase::LoadByLine(_value, _line);
    MissionId = GetInt("MissionId");
    MissionType = GetEnum<::MissionType>("MissionType");
    MissionMethod = GetEnum<::MissionMethod>("MissionMethod");
    FactorId = GetInt("FactorId");
    Condition = GetInt("Condition");
    Desc = GetString("Desc");
    RewardType = GetEnum<::RewardType>("RewardType");
    RewardValue = GetInt("RewardValue");
}

const RefMission* RefMission::GetRef(int id) {
    return LookUp(cacheMap, id, "error RefMission key:");
}
