#pragma once

#include <string>

#include "refdata/RefBase.h"
#include "refdata/RefEnums.h"
#include "refdata/RefTable.h"

// One achievement step. Table "refdata/achievement", keyed by Index.
class RefAchievement : public RefBase {
public:
    int Index = 0;
    int WorldID = 0;
    ::AchievementType AchievementType = ::AchievementType{};
    std::string Desc;
    int ProductID = 0;
    int Condition = 0;
    float Profit = 0.0f;
    float Difficulty = 0.0f;

    std::string GetFirstKeyName() const override { return "Index"; }
    std::string_view ClassName() const override { return "RefAchievement"; }
    void LoadByLine(const CellMap& _value, int _line) override;

    static inline RefTable<RefAchievement> cacheMap;
    // Logs "error RefAchievement key:" + id and gives nothing when no row has the id.
    static const RefAchievement* GetRef(int id);
};
