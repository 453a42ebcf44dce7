/*
 * Reads a world's columns and finds worlds by Index.
 */
#include "refdata/RefWorld.h"

void RefWorld::LoadByLine(const CellMap& _value, int _line) {
    RefBase::LoadByLine(_value, _line);
    Index = GetInt("Index");
    WorldID = GetInt("WorldID");
    // The field and its column differ in name: WorldName is filled from "MapName".
    WorldName = GetString("MapName");
    StartFactory = GetInt("StartFactory");
    EndFactory = GetInt("EndFactory");
}

const RefWorld* RefWorld::GetRef(int id) {
    return LookUp(cacheMap, id, "error RefWorld key:");
}
