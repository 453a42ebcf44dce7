#pragma once

#include <string>

#include "refdata/RefBase.h"
#include "refdata/RefEnums.h"
#include "refdata/RefTable.h"

// One factory's map entry. Table "refdata/map", keyed by Index.
class RefMap : public RefBase {
public:
    int Index = 0;
    std::string MapName;
    bool ShowZoo = false;
    ::FactoryType FactoryType = ::FactoryType{};

    std::string GetFirstKeyName() const override { return "Index"; }
    std::string_view ClassName() const override { return "RefMap"; }
    void LoadByLine(const CellMap& _value, int _line) override;

    static inline RefTable<RefMap> cacheMap;
    // Logs "error RefMap key:" + id and gives nothing when no row has the id.
    static const RefMap* GetRef(int id);
};
