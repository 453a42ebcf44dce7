#pragma once

#include <string>

#include "refdata/RefBase.h"
#include "refdata/RefEnums.h"
#include "refdata/RefTable.h"

// One production floor of one factory. Table "refdata/floor", keyed by FloorID.
class RefFloor : public RefBase {
public:
    int FloorID = 0;
    int Factory = 0;
    int GrindRate = 0;
    float UnlockTime = 0.0f;
    ::FactoryType FactoryType = ::FactoryType{};
    int ProductID = 0;
    ::ProductType ProductType = ::ProductType{};
    int TipModel = 0;
    // The worker's shown name ("Fox"); empty in a table without the column.
    std::string Worker;

    std::string GetFirstKeyName() const override { return "FloorID"; }
    std::string_view ClassName() const override { return "RefFloor"; }
    void LoadByLine(const CellMap& _value, int _line) override;

    static inline RefTable<RefFloor> cacheMap;
    // Logs "error RefFloor key:" + id and gives nothing when no row has the id.
    static const RefFloor* GetRef(int id);
};
