/*
 * Fills one floor row from its cells by column name and finds rows by FloorID.
 */
#include "refdata/RefFloor.h"

void RefFloor::LoadByLine(const CellMap& _value, int _line) {
    RefBase::LoadByLine(_value, _line);
    FloorID = GetInt("FloorID");
    Factory = GetInt("Factory");
    GrindRate = GetInt("GrindRate");
    UnlockTime = static_cast<float>(GetInt("UnlockTime"));  // whole seconds: a fraction reads as 0
    // A cell that names no value throws here and leaves the fields below at their defaults.
    FactoryType = GetEnum<::FactoryType>("FactoryType");
    ProductID = GetInt("ProductID");
    ProductType = GetEnum<::ProductType>("ProductType");
    TipModel = GetInt("TipModel");
}

const RefFloor* RefFloor::GetRef(int id) { return LookUp(cacheMap, id, "error RefFloor key:"); }
