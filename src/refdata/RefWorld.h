#pragma once

#include <string>

#include "refdata/RefBase.h"
#include "refdata/RefEnums.h"
#include "refdata/RefTable.h"

// One world, a range of factories. Table "refdata/world", keyed by Index.
class RefWorld : public RefBase {
public:
    int Index = 0;
    int WorldID = 0;
    std::string WorldName;
    int StartFactory = 0;
    int EndFactory = 0;

    std::string GetFirstKeyName() const override { return "Index"; }
    std::string_view ClassName() const override { return "RefWorld"; }
    void LoadByLine(const CellMap& _value, int _line) override;

    static inline RefTable<RefWorld> cacheMap;
    // Logs "error RefWorld key:" + id and gives nothing when no row has the id.
    static const RefWorld* GetRef(int id);
};
