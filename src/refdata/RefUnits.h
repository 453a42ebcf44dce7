#pragma once

#include <string>

#include "refdata/RefBase.h"
#include "refdata/RefEnums.h"
#include "refdata/RefTable.h"

// The suffix of abbreviated numbers. Table "refdata/units", keyed by UnitsID.
class RefUnits : public RefBase {
public:
    int UnitsID = 0;
    std::string Part;

    std::string GetFirstKeyName() const override { return "UnitsID"; }
    std::string_view ClassName() const override { return "RefUnits"; }
    void LoadByLine(const CellMap& _value, int _line) override;

    static inline RefTable<RefUnits> cacheMap;
    // Logs "error RefUnits key:" + id and gives nothing when no row has the id.
    static const RefUnits* GetRef(int id);
};
