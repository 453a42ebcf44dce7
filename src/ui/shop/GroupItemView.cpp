/*
 * Fills the shop's cards from a ShopItemInfo and sells the item on a click. SetData stores the
 * item, shows or hides the card and leaves the texts to the virtual Refresh; the subclasses end
 * theirs with RefreshPayable, which sets the grey overlay. A null info marks an unused card: it is
 * hidden and its clicks do nothing.
 */
#include "ui/shop/GroupItemView.h"

#include <string>

#include "economy/CurrencyMgr.h"
#include "economy/FactoryMgr.h"
#include "framework/Send.h"
#include "framework/ToolMgr.h"
#include "framework/Util.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/BoostMgr.h"
#include "progression/ShopItemInfo.h"
#include "refdata/RefLanguage.h"
#include "ui/ChildBinder.h"
#include "ui/MsgTipWindow.h"
#include "ui/UiClick.h"
#include "ui/WindowParts.h"

GroupItemView::GroupItemView(const ChildBinder& at)
    : ItemGO(at.root()), Trans(ItemGO ? &ItemGO->transform() : nullptr) {
    txtTitle = at.Bind<engine::Text>("BG/txtCount");
    imgIcon = at.Bind<engine::Image>("BG/bg/icon (1)");
    txtMul = at.Bind<engine::Text>("BG/bg/txtMul");
    button = at.Bind<engine::Button>("BG/btnBuy");
    txtCost = at.Bind<engine::Text>("BG/btnBuy/txtCount");
    imgLock = at.BindChild("BG/btnBuy/unActive");
    // The click goes through the virtual OnClick, so a TimeWarpView runs its own version although
    // it is attached here. The lambda keeps this, so the card must stay at its address.
    if (button) listener_ = AddClickListener(button, [this] { OnClick(); });
}

GroupItemView::~GroupItemView() = default;

void GroupItemView::SetData(ShopItemInfo* _info) {
    info = _info;
    Util::SetExpandActive(ItemGO, info != nullptr);
    Refresh();
}

void GroupItemView::Clear() {
    info = nullptr;
    Util::SetExpandActive(ItemGO, false);
}

void GroupItemView::RefreshPayable() {
    Util::SetExpandActive(imgLock,
                          info && info->refShop.UnLockType == UnLockType::Diamond && !info->CanUnLock());
}

void GroupItemView::OnClick() {
    if (!info) return;
    if (!info->CanUnLock()) {
        // Only a shortage of diamonds is explained to the player; other refusals pass silently.
        if (info->refShop.UnLockType == UnLockType::Diamond)
            if (auto* tip = MsgTipWindow::Instance()) tip->ShowTip("Not much diamonds");
        return;
    }
    info->UnLock();
}

void BoostView::SetData(ShopItemInfo* _info) {
    info = _info;
    Util::SetExpandActive(ItemGO, info != nullptr);
    // A boost item's Value is the key of its boost. The lookup has to come before Refresh, which
    // is why the base SetData is not called.
    boostInfo = info ? BoostMgr::Instance().GetInfo(info->refShop.Value) : nullptr;
    if (!boostInfo) {
        engine::Log::Error("BoostInfo is null!");
        return;
    }
    Refresh();
}

void BoostView::Refresh() {
    if (!info || !boostInfo) return;
    if (txtMul) txtMul->SetText("x" + WindowParts::GeneralNumber(boostInfo->refBoost.Multiple));
    if (txtTitle) txtTitle->SetText(RefLanguage::GetValue(info->refShop.Desc));
    if (txtCost) txtCost->SetText(std::to_string(info->refShop.Param));
    RefreshPayable();
}

void TimeWarpView::Refresh() {
    if (!info) return;
    if (txtMul) txtMul->SetText(RefLanguage::GetValue(info->refShop.Desc));
    // Value counts seconds of income: at 50 per second, a Value of 3600 shows 180000. The figure
    // stays as it is until the next Refresh.
    double pays = FactoryMgr::Instance().FactorysPerSecondIncome * static_cast<double>(info->refShop.Value);
    if (txtTitle) txtTitle->SetText(ToolMgr::ACNum(pays, false, 3));
    if (txtCost) txtCost->SetText(std::to_string(info->refShop.Param));
    RefreshPayable();
}

void TimeWarpView::OnClick() {
    if (!info) return;
    // Asked before the sale, because paying may use up the diamonds and turn the answer to no. The
    // coins fly only if the item could be bought.
    bool could = info->CanUnLock();
    GroupItemView::OnClick();
    if (could)
        Send::SendMsg(SendType::ShowFlyCoin, CurrencyType::Cash,
                      WindowParts::CanvasPointOf(button ? &button->gameObject() : nullptr), 10);
}
