#pragma once

#include <string>

#include "refdata/RefBase.h"
#include "refdata/RefEnums.h"
#include "refdata/RefTable.h"

// One tip gift. Table "refdata/tipgift", keyed by Index.
class RefTipGift : public RefBase {
public:
    int Index = 0;
    ::TipGiftType TipGiftType = ::TipGiftType{};
    std::string Desc;

    std::string GetFirstKeyName() const override { return "Index"; }
    std::string_view ClassName() const override { return "RefTipGift"; }
    void LoadByLine(const CellMap& _value, int _line) override;

    static inline RefTable<RefTipGift> cacheMap;
    // Logs "error RefTipGift key:" + id and gives nothing when no row has the id.
    static const RefTipGift* GetRef(int id);
};
