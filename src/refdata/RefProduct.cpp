/*
 * Reads one conveyor level, keyed by Lv; a Speed that is no number becomes 0.
 */
#include "refdata/RefProduct.h"

void RefProduct::LoadByLine(const CellMap& _value, int _line) {
    RefBase::LoadByLine(_value, _line);
    Lv = GetInt("Lv");
    Speed = GetFloat("Speed");
}

const RefProduct* RefProduct::GetRef(int id) {
    return LookUp(cacheMap, id, "error RefProduct key:");
}
