#pragma once

#include <string>

#include "refdata/RefBase.h"
#include "refdata/RefEnums.h"
#include "refdata/RefTable.h"

// One tip guide. Table "refdata/tipguide", keyed by Index.
class RefTipGuide : public RefBase {
public:
    int Index = 0;
    ::TipGuideType TipGuideType = ::TipGuideType{};
    std::string IconStr;
    std::string Desc;
    ::TipGuildShowType TipGuildShowType = ::TipGuildShowType{};
    float Time = 0.0f;

    std::string GetFirstKeyName() const override { return "Index"; }
    std::string_view ClassName() const override { return "RefTipGuide"; }
    void LoadByLine(const CellMap& _value, int _line) override;

    static inline RefTable<RefTipGuide> cacheMap;
    // Logs "error RefTipGuide key:" + id and gives nothing when no row has the id.
    static const RefTipGuide* GetRef(int id);
};
