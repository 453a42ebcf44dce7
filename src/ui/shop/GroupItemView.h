#pragma once

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

class BoostInfo;
class ChildBinder;
class ShopItemInfo;

// One item card of the shop: what it gives, its price and the buy button.
class GroupItemView {
public:
    explicit GroupItemView(const ChildBinder& at);
    virtual ~GroupItemView();
    GroupItemView(const GroupItemView&) = delete;
    GroupItemView& operator=(const GroupItemView&) = delete;

    virtual void SetData(ShopItemInfo* _info);
    virtual void Clear();
    virtual void Refresh() {}
    virtual void OnClick();

    engine::GameObject* ItemGO = nullptr;
    engine::Transform* Trans = nullptr;
    engine::Text* txtTitle = nullptr;
    engine::Image* imgIcon = nullptr;
    engine::Text* txtMul = nullptr;
    engine::Button* button = nullptr;
    engine::Text* txtCost = nullptr;
    engine::GameObject* imgLock = nullptr;  // "BG/btnBuy/unActive", the grey over an unpayable price

protected:
    // Greys the price while the diamonds cannot pay it.
    void RefreshPayable();
    ShopItemInfo* info = nullptr;

private:
    int listener_ = 0;
};

// A boost item: the multiplier and how long it runs.
class BoostView final : public GroupItemView {
public:
    using GroupItemView::GroupItemView;
    void SetData(ShopItemInfo* _info) override;
    void Refresh() override;

    BoostInfo* boostInfo = nullptr;
};

// A time warp: the cash it pays at the income of now.
class TimeWarpView final : public GroupItemView {
public:
    using GroupItemView::GroupItemView;
    void Refresh() override;
    void OnClick() override;
};
