/*
 * Copies a table line into typed shop fields, base class first because the getters receive only
 * column names, and finds rows by id.
 */
#include "refdata/RefShop.h"

void RefShop::LoadByLine(const CellMap& _value, int _line) {
    RefBase::LoadByLine(_value, _line);
    ItemId = GetInt("ItemId");
    UnLockType = GetEnum<::UnLockType>("UnLockType");
    ItemType = GetEnum<::ItemType>("ItemType");
    Param = GetInt("Param");
    Value = GetInt("Value");
    Desc = GetString("Desc");
}

const RefShop* RefShop::GetRef(int id) {
    return LookUp(cacheMap, id, "error RefShop key:");
}
