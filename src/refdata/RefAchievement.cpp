/*
 * Fills one achievement row from its table cells and finds rows by id. The base call comes first,
 * because the typed readers work on the row it sets.
 */
#include "refdata/RefAchievement.h"

void RefAchievement::LoadByLine(const CellMap& _value, int _line) {
    RefBase::LoadByLine(_value, _line);
    Index = GetInt("Index");
    WorldID = GetInt("WorldID");
    AchievementType = GetEnum<::AchievementType>("AchievementType");
    Desc = GetString("Desc");
    ProductID = GetInt("ProductID");
    Condition = GetInt("Condition");
    Profit = GetFloat("Profit");
    Difficulty = GetFloat("Difficulty");
}

const RefAchievement* RefAchievement::GetRef(int id) {
    return LookUp(cacheMap, id, "error RefAchievement key:");
}
