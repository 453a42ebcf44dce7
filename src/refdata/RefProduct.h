#pragma once

#include <string>

#include "refdata/RefBase.h"
#include "refdata/RefEnums.h"
#include "refdata/RefTable.h"

// Conveyor speed by level. Table "refdata/product", keyed by Lv.
class RefProduct : public RefBase {
public:
    int Lv = 0;
    float Speed = 0.0f;

    std::string GetFirstKeyName() const override { return "Lv"; }
    std::string_view ClassName() const override { return "RefProduct"; }
    void LoadByLine(const CellMap& _value, int _line) override;

    static inline RefTable<RefProduct> cacheMap;
    // Logs "error RefProduct key:" + id and gives nothing when no row has the id.
    static const RefProduct* GetRef(int id);
};
