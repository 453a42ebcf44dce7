#pragma once

#include <tsl/ordered_map.h>

#include <memory>
#include <string_view>
#include <vector>

#include "framework/Singleton.h"
#include "progression/ShopItemInfo.h"

// The shop's items, grouped by kind in table order.
class ShopMgr : public Singleton<ShopMgr> {
public:
    static constexpr std::string_view USE_ITEM_ID = "UseItemID";
    static constexpr std::string_view UNLOCK_KEY = "UnLockItemId";

    void Init();
    void InitMsg() {}
    void Clear() {}
    void ClearMsg() {}

    // The items of one kind; an empty list when the kind has none.
    std::vector<ShopItemInfo*> GetTypeList(ItemType type) const;

    tsl::ordered_map<ItemType, std::vector<std::unique_ptr<ShopItemInfo>>> itemInfoDic;

private:
    void InitList();
};
