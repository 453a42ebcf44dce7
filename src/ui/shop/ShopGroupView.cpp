/*
 * Keeps the cards of a shop group in step with the items on sale. Fill fetches the items of one
 * type, drops those that cannot be bought here, reuses the existing views and copies the template
 * card when they run short. It never shrinks viewList, so ShownCount counts the active cards, not
 * the list's size.
 */
#include "ui/shop/ShopGroupView.h"

#include <algorithm>

#include "framework/Util.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"
#include "progression/ShopMgr.h"
#include "ui/WindowParts.h"

ShopGroupView::ShopGroupView(const ChildBinder& at, std::string childPath)
    : ItemGO(at.root()), at_(at), childPath_(std::move(childPath)) {
    txtTitle = at.Bind<engine::Text>("title/Text");
    itemPrefab = at.BindChild(kItemPath);
    // The bound card stays hidden; Fill uses it to find the parent for the copies.
    Util::SetExpandActive(itemPrefab, false);
}

int ShopGroupView::ShownCount() const {
    return static_cast<int>(std::count_if(viewList.begin(), viewList.end(), [](const auto& v) {
        return v->ItemGO && v->ItemGO->activeSelf();
    }));
}

template <class View>
void ShopGroupView::Fill(ItemType type) {
    std::vector<ShopItemInfo*> items = ShopMgr::Instance().GetTypeList(type);
    // Items paid by an ad or a task can never be bought here; a card for them would be a dead button.
    std::erase_if(items, [](const ShopItemInfo* item) {
        return item->refShop.UnLockType == UnLockType::AD || item->refShop.UnLockType == UnLockType::Task;
    });
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i >= viewList.size()) {
            engine::GameObject* go = WindowParts::CopyTemplateChild(
                "ui/Win_ShopWindow", childPath_ + "/" + std::string(kItemPath),
                itemPrefab ? itemPrefab->parent() : nullptr, "item_" + std::to_string(i));
            // A failed copy ends the filling: the cards made so far stay, the remaining items get
            // none.
            if (!go) break;
            viewList.push_back(std::make_unique<View>(at_.At(go, kItemPath)));
        }
        viewList[i]->SetData(items[i]);
    }
    // Surplus cards are hidden and kept for later: with three cards and two items, the third is
    // cleared.
    for (std::size_t i = items.size(); i < viewList.size(); ++i) viewList[i]->Clear();
}

void BoostGroup::RefreshList() {
    Fill<BoostView>(ItemType::Boost);
}

void TimeWarpGroup::RefreshList() {
    Fill<TimeWarpView>(ItemType::TimeWarp);
}
