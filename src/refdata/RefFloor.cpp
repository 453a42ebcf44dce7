#include "refdata/RefFloor.h"

void RefFloor::LoadByLine(const CellMap& _value, int _line) {
    RefBase::LoadByLine(_value, _line);
    FloorID = GetInt("FloorID");
    Factory = GetInt("Factory");
    GrindRate = GetInt("GrindRate");
    UnlockTime = static_cast<float>(GetInt("UnlockTime"));  // whole seconds: a fraction reads as 0
    FactoryType = GetEnum<::FactoryType>("FactoryType");
    ProductID = GetInt("ProductID");
    ProductType = GetEnum<::ProductType>("ProductType");
    TipModel = GetInt("TipModel");
    // A table from before the names still loads: the window then names only the floor.
    const std::string_view* worker = Cell("Worker");
    Worker = worker ? std::string(*worker) : std::string();
}

const RefFloor* RefFloor::GetRef(int id) {
    return LookUp(cacheMap, id, "error RefFloor key:");
}
