/*
 * Builds the run-time shop items from the table, one list per item type, and lends out pointers to
 * them.
 */
#include "progression/ShopMgr.h"

#include "refdata/RefShop.h"

void ShopMgr::Init() {
    InitList();
}

void ShopMgr::InitList() {
    // Clearing destroys the old items, so pointers from GetTypeList do not outlive another Init.
    itemInfoDic.clear();
    for (const auto& [id, row] : RefShop::cacheMap)
        itemInfoDic[row.ItemType].push_back(std::make_unique<ShopItemInfo>(row));
}

std::vector<ShopItemInfo*> ShopMgr::GetTypeList(ItemType type) const {
    std::vector<ShopItemInfo*> list;
    auto it = itemInfoDic.find(type);
    if (it == itemInfoDic.end()) return list;
    for (const auto& info : it->second) list.push_back(info.get());
    return list;
}
