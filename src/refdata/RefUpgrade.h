#pragma once

#include <string>

#include "refdata/RefBase.h"
#include "refdata/RefEnums.h"
#include "refdata/RefTable.h"

// One research upgrade. Table "refdata/upgrade", keyed by Index.
class RefUpgrade : public RefBase {
public:
    int Index = 0;
    int WorldID = 0;
    ::UpgradeType UpgradeType = ::UpgradeType{};
    std::string Name;
    std::string Icon;
    std::string Desc;
    int BaseCost = 0;
    float Profit = 0.0f;
    ::ProfitType ProfitType = ::ProfitType{};
    int Max = 0;
    float GrindRate = 0.0f;

    std::string GetFirstKeyName() const override { return "Index"; }
    std::string_view ClassName() const override { return "RefUpgrade"; }
    void LoadByLine(const CellMap& _value, int _line) override;

    static inline RefTable<RefUpgrade> cacheMap;
    // Logs "error RefUpgrade key:" + id and gives nothing when no row has the id.
    static const RefUpgrade* GetRef(int id);
};
