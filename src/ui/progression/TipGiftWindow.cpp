/*
 * Presents a gift that is paid out once per opening, either plainly or after a rewarded ad.
 * OpenWindow stores the gift and then has WindowMgr open the window; OnPreOpen makes it payable
 * again and holds back the OK button for a while. Refresh works out the reward, and both the OK
 * click and a successful ad end in CollectReward, which pays and closes.
 */
#include "ui/progression/TipGiftWindow.h"

#include "ads/AdOffer.h"
#include "economy/CurrencyMgr.h"
#include "economy/FactoryMgr.h"
#include "framework/CoDelegator.h"
#include "framework/ToolMgr.h"
#include "platform/scene/GameObject.h"
#include "progression/TipGiftInfo.h"
#include "refdata/RefLanguage.h"
#include "ui/UiClick.h"
#include "ui/WindowParts.h"

void TipGiftWindow::OpenWindow(TipInfo* info) {
    tipInfo = info;
    // The result is null when info is of another type; the reward is then 0, the description is
    // left alone and CollectReward hands out no gift.
    tipGiftInfo = dynamic_cast<TipGiftInfo*>(info);
    WindowMgr::Instance().OpenWindow<TipGiftWindow>();
}

void TipGiftWindow::InitCtrl() {
    TipInfoWindow::InitCtrl();
    imgRewardIcon = Bind<engine::Image>("Root/BG/imgRewardIcon");
    imgCountIcon = Bind<engine::Image>("Root/BG/txtCount/Iamge");
    txtDesc = Bind<engine::Text>("Root/BG/txtDesc");
    txtRewardCount = Bind<engine::Text>("Root/BG/txtCount");
    btnAD = Bind<engine::Button>("Root/BG/btnAD");
    imgAD = Bind<engine::Image>("Root/BG/btnAD/layout/icon");
    txtAdMul = Bind<engine::Text>("Root/BG/btnAD/layout/txtMul");
    txtADReward = Bind<engine::Text>("Root/BG/btnAD/txtCount");
}

void TipGiftWindow::OnPreOpen() {
    collected_ = false;
    TipInfoWindow::OnPreOpen();
    Util::SetExpandActive(btnOK ? &btnOK->gameObject() : nullptr, false);
    // A wait left over from an earlier opening is ended first, or it could reveal the button
    // before the new delay of kOkDelay seconds is over.
    StopDelay();
    coDelay = CoDelegator::StartCoroutine(RevealOK(), "TipGiftOK", this);
}

engine::Routine TipGiftWindow::RevealOK() {
    co_await engine::WaitForSeconds{kOkDelay};
    // The routine is about to finish, so its handle is dropped and StopDelay has nothing left to
    // stop.
    coDelay = {};
    Util::SetExpandActive(btnOK ? &btnOK->gameObject() : nullptr, true);
}

void TipGiftWindow::StopDelay() {
    if (coDelay.valid()) CoDelegator::StopCoroutine(coDelay);
    coDelay = {};
}

void TipGiftWindow::InitMsg() {
    TipInfoWindow::InitMsg();
    if (btnOK && okListener_ == 0) okListener_ = AddClickListener(btnOK, [this] { OnOKClick(); });
    if (btnAD && adListener_ == 0) adListener_ = AddClickListener(btnAD, [this] { OnADClick(); });
}

void TipGiftWindow::ClearMsg() {
    TipInfoWindow::ClearMsg();
    if (btnOK && okListener_ != 0) btnOK->RemoveListener(okListener_);
    if (btnAD && adListener_ != 0) btnAD->RemoveListener(adListener_);
    okListener_ = adListener_ = 0;
}

void TipGiftWindow::OnPreClose() {
    StopDelay();
    TipInfoWindow::OnPreClose();
    tipGiftInfo = nullptr;
}

void TipGiftWindow::Refresh() {
    if (txtTitle) txtTitle->SetText(RefLanguage::GetValue("RANDOM GIFT"));
    if (tipInfo)
        Util::SetSprite(imgIcon, tipInfo->GetIconStr(false, FactoryMgr::Instance().CurFactoryID()), "UI");
    if (txtDesc && tipGiftInfo) txtDesc->SetText(RefLanguage::GetValue(tipGiftInfo->refTipGift.Desc));
    // Kept in a member so that the payout uses the amount on display and not a newly computed one.
    reward = tipGiftInfo ? tipGiftInfo->GetRewardCount() : 0.0;
    if (txtRewardCount) txtRewardCount->SetText(ToolMgr::ACNum(reward, false, 3));
    // If the reward were 200 and adMul 3, the texts would read 200, 600 and "x3".
    if (txtADReward) txtADReward->SetText(ToolMgr::ACNum(reward * static_cast<double>(adMul), false, 3));
    if (txtAdMul) txtAdMul->SetText("x" + WindowParts::GeneralNumber(adMul));
}

void TipGiftWindow::OnCloseClick() {
    CloseWindow();
}

void TipGiftWindow::OnOKClick() {
    TipInfoWindow::OnOKClick();
    CollectReward(false);
}

void TipGiftWindow::OnADClick() {
    // The click itself pays nothing; the reward hangs on the success callback.
    OrvoGames::ShowRewardOffer("TipGift", [this] { SuccessAD(); });
}

void TipGiftWindow::SuccessAD() {
    CollectReward(true);
}

void TipGiftWindow::CollectReward(bool watchedAd) {
    // An ad that ends after the window was closed (or a second tap) must not pay again.
    if (!hasOpen || collected_) return;
    // Set before anything is sent or paid, so a call that comes back in during those steps finds
    // the gift already taken.
    collected_ = true;
    Send::SendMsg(SendType::ShowFlyCoin, CurrencyType::Cash,
                  WindowParts::CanvasPointOf(btnAD ? &btnAD->gameObject() : nullptr), 10);
    // The plain reward is passed without adMul, and watchedAd tells CollectGift about the ad. This
    // has to come before CloseWindow, as OnPreClose clears tipGiftInfo.
    if (tipGiftInfo) tipGiftInfo->CollectGift(reward, watchedAd);
    CloseWindow();
}
