#pragma once

#include <string>

#include "refdata/RefBase.h"
#include "refdata/RefEnums.h"
#include "refdata/RefTable.h"

// One manager that can be hired. Table "refdata/ceo", keyed by Index.
class RefCEO : public RefBase {
public:
    int Index = 0;
    std::string Name;
    std::string Skills;
    int Probability = 0;
    int Cost = 0;
    std::string Icon;
    std::string Desc;
    int BuildingID = 0;
    std::string BuildingName;

    std::string GetFirstKeyName() const override { return "Index"; }
    std::string_view ClassName() const override { return "RefCEO"; }
    void LoadByLine(const CellMap& _value, int _line) override;

    static inline RefTable<RefCEO> cacheMap;
    // Logs "error RefCEO key:" + id and gives nothing when no row has the id.
    static const RefCEO* GetRef(int id);
};
