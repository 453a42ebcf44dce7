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
#include "ui/MsgTipWindow.h"
#include "ui/UiClick.h"
#include "ui/WindowParts.h"

GroupItemView::GroupItemView(engine::GameObject* go) : ItemGO(go), Trans(go ? &go->transform() : nullptr) {
    txtTitle = Util::GetChildControl<engine::Text>(go, "BG/txtCount");
    imgIcon = Util::GetChildControl<engine::Image>(go, "BG/bg/icon (1)");
    txtMul = Util::GetChildControl<engine::Text>(go, "BG/bg/txtMul");
    button = Util::GetChildControl<engine::Button>(go, "BG/btnBuy");
    txtCost = Util::GetChildControl<engine::Text>(go, "BG/btnBuy/txtCount");
    imgLock = go ? go->Find("BG/btnBuy/unActive") : nullptr;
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
        if (info->refShop.UnLockType == UnLockType::Diamond)
            if (auto* tip = MsgTipWindow::Instance()) tip->ShowTip("Not much diamonds");
        return;
    }
    info->UnLock();
}

void BoostView::SetData(ShopItemInfo* _info) {
    info = _info;
    Util::SetExpandActive(ItemGO, info != nullptr);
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
    double pays = FactoryMgr::Instance().FactorysPerSecondIncome * static_cast<double>(info->refShop.Value);
    if (txtTitle) txtTitle->SetText(ToolMgr::ACNum(pays, false, 3));
    if (txtCost) txtCost->SetText(std::to_string(info->refShop.Param));
    RefreshPayable();
}

void TimeWarpView::OnClick() {
    if (!info) return;
    bool could = info->CanUnLock();
    GroupItemView::OnClick();
    if (could)
        Send::SendMsg(SendType::ShowFlyCoin, CurrencyType::Cash,
                      WindowParts::CanvasPointOf(button ? &button->gameObject() : nullptr), 10);
}
