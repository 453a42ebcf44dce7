/*
 * Loads a tip gift from named columns and serves lookups by id; callers must handle a nullptr.
 */
#include "refdata/RefTipGift.h"

void RefTipGift::LoadByLine(const CellMap& _value, int _line) {
    RefBase::LoadByLine(_value, _line);
    Index = GetInt("Index");
    TipGiftType = GetEnum<::TipGiftType>("TipGiftType");
    Desc = GetString("Desc");
}

const RefTipGift* RefTipGift::GetRef(int id) {
    return LookUp(cacheMap, id, "error RefTipGift key:");
}
