/*
 * Loads a tip guide from named columns and looks it up by Index.
 */
#include "refdata/RefTipGuide.h"

void RefTipGuide::LoadByLine(const CellMap& _value, int _line) {
    RefBase::LoadByLine(_value, _line);
    Index = GetInt("Index");
    TipGuideType = GetEnum<::TipGuideType>("TipGuideType");
    IconStr = GetString("IconStr");
    Desc = GetString("Desc");
    // The column name is spelled "Guild" here, unlike TipGuideType, and has to match the table.
    TipGuildShowType = GetEnum<::TipGuildShowType>("TipGuildShowType");
    Time = GetFloat("Time");
}

const RefTipGuide* RefTipGuide::GetRef(int id) {
    return LookUp(cacheMap, id, "error RefTipGuide key:");
}
