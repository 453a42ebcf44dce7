#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "refdata/RefEnums.h"
#include "ui/ChildBinder.h"
#include "ui/shop/GroupItemView.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// One group of the shop (time warps or boosts): its title and a card per item of its kind.
class ShopGroupView {
public:
    static constexpr std::string_view kItemPath = "plane/item";

    // `childPath` is where the group sits in the window's template (its cards are copied from it).
    ShopGroupView(const ChildBinder& at, std::string childPath);
    virtual ~ShopGroupView() = default;
    ShopGroupView(const ShopGroupView&) = delete;
    ShopGroupView& operator=(const ShopGroupView&) = delete;

    virtual void RefreshList() {}
    void SetData() {}
    void ClearData() {}
    // Cards in sight.
    int ShownCount() const;

    engine::GameObject* ItemGO = nullptr;
    engine::Text* txtTitle = nullptr;
    engine::GameObject* itemPrefab = nullptr;
    std::vector<std::unique_ptr<GroupItemView>> viewList;

protected:
    template <class View>
    void Fill(ItemType type);

private:
    ChildBinder at_;  // the group's; its cards are bound as copies of its kept card
    std::string childPath_;
};

class BoostGroup final : public ShopGroupView {
public:
    using ShopGroupView::ShopGroupView;
    void RefreshList() override;
};

class TimeWarpGroup final : public ShopGroupView {
public:
    using ShopGroupView::ShopGroupView;
    void RefreshList() override;
};
