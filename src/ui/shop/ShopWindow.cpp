/*
 * Builds the two shop groups on their branches of the window, then fills and stacks them at each
 * opening and after each UnLockItemSuccess message. RefreshList has to fill the groups before
 * LayoutGroups runs, because their heights follow from the number of visible cards.
 */
#include "ui/shop/ShopWindow.h"

#include <cmath>
#include <string>

#include "framework/Util.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace {
constexpr float kGroupTitleHeight = 130.0f;
constexpr float kGroupGap = 40.0f;

float GroupHeight(const ShopGroupView& group) {
    auto* grid = Util::GetChildControl<engine::GridLayoutGroup>(group.ItemGO, "plane");
    if (!grid) return kGroupTitleHeight;
    int columns = std::max(grid->columns, 1);
    // Rounds up, so a partly filled row counts in full: 5 cards in 2 columns give (5 + 1) / 2 = 3
    // rows. With cells 200 high and a spacing of 20 that makes 3 * 200 + 2 * 20 = 640. No cards
    // give 0 rows, and the max below keeps the spacing from going negative.
    int rows = (group.ShownCount() + columns - 1) / columns;
    float cells = static_cast<float>(rows) * grid->cellSize.y +
                  static_cast<float>(std::max(rows - 1, 0)) * grid->spacing.y;
    return kGroupTitleHeight + grid->padding.y + grid->padding.w + cells;
}
}  // namespace

void ShopWindow::InitCtrl() {
    groupParent = Bind<engine::RectTransform>("Root/Scroll/groups");
    timeWarpGO = BindChild("Root/Scroll/groups/TimeWarp");
    boostGO = BindChild("Root/Scroll/groups/Boost");
    timeWarpGroup = std::make_unique<TimeWarpGroup>(BinderAt("Root/Scroll/groups/TimeWarp"),
                                                    "Root/Scroll/groups/TimeWarp");
    boostGroup =
        std::make_unique<BoostGroup>(BinderAt("Root/Scroll/groups/Boost"), "Root/Scroll/groups/Boost");
}

void ShopWindow::OnPreOpen() {
    // Starts at the top again and stops any scrolling left over from the last showing.
    if (groupParent) groupParent->SetAnchoredPosition({0.0f, 0.0f});
    if (auto* scroll = Bind<engine::ScrollRect>("Root/Scroll")) scroll->StopMovement();
    RefreshList();
}

void ShopWindow::OnOpen() {
    Send::SendMsg(SendType::ShowTopClose, std::string(WindowName()));
}

void ShopWindow::InitMsg() {
    unlockSub_ = Send::Subscribe(SendType::UnLockItemSuccess,
                                 BroadcastCallBack::Of<&ShopWindow::OnUnLockItemSuccess>(this));
}

void ShopWindow::ClearMsg() {
    // The subscription calls into this window, so it ends here.
    unlockSub_.reset();
}

void ShopWindow::OnUnLockItemSuccess(const Payload&) {
    RefreshList();
}

void ShopWindow::RefreshList() {
    if (timeWarpGroup) timeWarpGroup->RefreshList();
    if (boostGroup) boostGroup->RefreshList();
    LayoutGroups();
}

void ShopWindow::LayoutGroups() {
    float y = 0.0f;
    for (ShopGroupView* group :
         {static_cast<ShopGroupView*>(timeWarpGroup.get()), static_cast<ShopGroupView*>(boostGroup.get())}) {
        auto* rt = group && group->ItemGO ? group->ItemGO->GetComponent<engine::RectTransform>() : nullptr;
        if (!rt) continue;
        float h = GroupHeight(*group);
        // Each group starts where the previous one ended plus the gap: heights of 500 and 300 put
        // them at 0 and 540, and the content becomes 880 high, with a gap after the last group
        // too. A group without a RectTransform takes no space.
        rt->SetAnchoredPosition({rt->anchoredPosition().x, y});
        rt->sizeDelta.y = h;
        y += h + kGroupGap;
    }
    if (groupParent) groupParent->sizeDelta.y = y;
}
