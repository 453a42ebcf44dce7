/*
 * Shows one hint and lets its kind decide the button: a kind with a target window reads GO and
 * opens that window, while the others read OK and just close. SetData has to run before each
 * showing, because OnPreClose drops the guide and Refresh draws nothing without one. The label and
 * the click both ask TargetWindow, so they cannot disagree.
 */
#include "ui/progression/TipGuideWindow.h"

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "progression/TipGuideInfo.h"
#include "refdata/RefLanguage.h"
#include "ui/UiClick.h"

void TipGuideWindow::SetData(TipInfo* info) {
    tipInfo = info;
    // The cast gives null for a TipInfo of another kind as well as for null; just the first case
    // is logged here.
    tipGuideInfo = dynamic_cast<TipGuideInfo*>(info);
    if (info && !tipGuideInfo) engine::Log::Error("tipGuideInfo cant be null");
}

std::string_view TipGuideWindow::TargetWindow(TipGuideType type) {
    switch (type) {
        case TipGuideType::Spin:
            return "SpinWindow";
        case TipGuideType::Shop:
            return "ShopWindow";
        case TipGuideType::Research:
            return "UpgradeWindow";
        default:
            return {};
    }
}

void TipGuideWindow::InitCtrl() {
    TipInfoWindow::InitCtrl();
    txtDesc = Bind<engine::Text>("Root/BG/txtDesc");
}

void TipGuideWindow::InitMsg() {
    TipInfoWindow::InitMsg();
    // An id of 0 means not attached, so a repeated InitMsg adds no second listener.
    if (btnOK && okListener_ == 0) okListener_ = AddClickListener(btnOK, [this] { OnOKClick(); });
}

void TipGuideWindow::ClearMsg() {
    TipInfoWindow::ClearMsg();
    if (btnOK && okListener_ != 0) btnOK->RemoveListener(okListener_);
    okListener_ = 0;
}

void TipGuideWindow::OnPreClose() {
    TipInfoWindow::OnPreClose();
    tipGuideInfo = nullptr;
}

void TipGuideWindow::Refresh() {
    if (!tipGuideInfo) {
        engine::Log::Error("TipGuideInfo is null!");
        return;
    }
    if (txtDesc) txtDesc->SetText(RefLanguage::GetValue(tipGuideInfo->refTipGuide.Desc));
    Util::SetSprite(imgIcon, tipGuideInfo->GetIconStr(false, 0), "UI");
    if (txtBtn)
        txtBtn->SetText(RefLanguage::GetValue(
            TargetWindow(tipGuideInfo->refTipGuide.TipGuideType).empty() ? "OK" : "GO"));
}

void TipGuideWindow::OnCloseClick() {
    CloseWindow();
}

void TipGuideWindow::OnOKClick() {
    TipInfoWindow::OnOKClick();
    // Without a guide the target is empty and the click just closes.
    std::string_view target =
        tipGuideInfo ? TargetWindow(tipGuideInfo->refTipGuide.TipGuideType) : std::string_view{};
    if (!target.empty()) WindowMgr::Instance().OpenWindow(target);
    CloseWindow();
}
