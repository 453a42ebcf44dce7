/*
 * Turns a table line into a typed wheel segment and finds segments by id, where a miss gives
 * nullptr.
 */
#include "refdata/RefSpin.h"

void RefSpin::LoadByLine(const CellMap& _value, int _line) {
    RefBase::LoadByLine(_value, _line);
    Index = GetInt("Index");
    RewardType = GetEnum<::RewardType>("RewardType");
    Value = GetInt("Value");
    Probability = GetInt("Probability");
}

const RefSpin* RefSpin::GetRef(int id) {
    return LookUp(cacheMap, id, "error RefSpin key:");
}
