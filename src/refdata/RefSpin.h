#pragma once

#include <string>

#include "refdata/RefBase.h"
#include "refdata/RefEnums.h"
#include "refdata/RefTable.h"

// One segment of the reward wheel. Table "refdata/spin", keyed by Index.
class RefSpin : public RefBase {
public:
    int Index = 0;
    ::RewardType RewardType = ::RewardType{};
    int Value = 0;
    int Probability = 0;

    std::string GetFirstKeyName() const override { return "Index"; }
    std::string_view ClassName() const override { return "RefSpin"; }
    void LoadByLine(const CellMap& _value, int _line) override;

    static inline RefTable<RefSpin> cacheMap;
    // Logs "error RefSpin key:" + id and gives nothing when no row has the id.
    static const RefSpin* GetRef(int id);
};
