#pragma once

#include <string>

#include "refdata/RefBase.h"
#include "refdata/RefEnums.h"
#include "refdata/RefTable.h"

// One boost kind. Table "refdata/boost", keyed by Index.
class RefBoost : public RefBase {
public:
    int Index = 0;
    ::BoostType BoostType = ::BoostType{};
    float Multiple = 0.0f;
    int Time = 0;
    std::string IconStr;

    std::string GetFirstKeyName() const override { return "Index"; }
    std::string_view ClassName() const override { return "RefBoost"; }
    void LoadByLine(const CellMap& _value, int _line) override;

    static inline RefTable<RefBoost> cacheMap;
    // Logs "error RefBoost key:" + id and gives nothing when no row has the id.
    static const RefBoost* GetRef(int id);
};
