#pragma once

#include <string>

#include "refdata/RefBase.h"
#include "refdata/RefEnums.h"
#include "refdata/RefTable.h"

// One shop item. Table "refdata/shop", keyed by ItemId.
class RefShop : public RefBase {
public:
    int ItemId = 0;
    ::UnLockType UnLockType = ::UnLockType{};
    ::ItemType ItemType = ::ItemType{};
    int Param = 0;
    int Value = 0;
    std::string Desc;

    std::string GetFirstKeyName() const override { return "ItemId"; }
    std::string_view ClassName() const override { return "RefShop"; }
    void LoadByLine(const CellMap& _value, int _line) override;

    static inline RefTable<RefShop> cacheMap;
    // Logs "error RefShop key:" + id and gives nothing when no row has the id.
    static const RefShop* GetRef(int id);
};
