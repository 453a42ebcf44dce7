/*
 * Runs the reward wheel from opening to payout. Opening hands the prizes to the slices, a click
 * asks for a rewarded ad, and the ad's callback draws a prize index and starts the turning tween.
 * Update moves the pictures while the tween is active, and its completion pays the prize drawn at
 * the start. The tween is the shared state: while it is active, clicks and further spins are
 * ignored.
 */
#include "ui/shop/SpinWindow.h"

#include <string>

#include "ads/AdManager.h"
#include "economy/CurrencyMgr.h"
#include "framework/Send.h"
#include "framework/SoundMgr.h"
#include "framework/Util.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "progression/SpinMgr.h"
#include "ui/MsgTipWindow.h"
#include "ui/UiClick.h"
#include "ui/WindowParts.h"

void SpinWindow::InitCtrl() {
    btnSpin = Bind<engine::Button>("Root/BG/btnHire");
    btnClose = Bind<engine::Button>("Root/BG/btnClose");
    spinParent = BindChild("Root/BG/spinBg");
    // The order of the children becomes the order of viewList, which OnPreOpen matches with the
    // prize list by index.
    if (spinParent)
        for (const auto& child : spinParent->children())
            viewList.push_back(
                std::make_unique<SpinView>(Binder().At(child.get(), "Root/BG/spinBg/" + child->name())));
}

void SpinWindow::OnPreOpen() {
    const auto& infos = SpinMgr::Instance().infoList;
    float n = static_cast<float>(infos.size());
    // Slices are spaced evenly: with 8 prizes, slice 1 stands at -45 and slice 2 at -90. With no
    // prizes n is 0, but the division is then never reached. The views keep pointers into
    // infoList, so its elements must stay in place while the views use them.
    for (std::size_t i = 0; i < viewList.size(); ++i) {
        if (i < infos.size())
            viewList[i]->SetData(&infos[i], static_cast<float>(i) * (-360.0f / n));
        else
            viewList[i]->Clear();
    }
    if (infos.size() > viewList.size())
        engine::Log::Error("The wheel has " + std::to_string(viewList.size()) + " slices for " +
                           std::to_string(infos.size()) + " prizes");
    PlaceSlices();
}

void SpinWindow::InitMsg() {
    // An id of 0 means no listener, so a repeated call does not add a second one.
    if (btnSpin && spinListener_ == 0) spinListener_ = AddClickListener(btnSpin, [this] { OnSpinClick(); });
    if (btnClose && closeListener_ == 0)
        closeListener_ = AddClickListener(btnClose, [this] { CloseWindow(); });
}

void SpinWindow::ClearMsg() {
    if (btnSpin && spinListener_ != 0) btnSpin->RemoveListener(spinListener_);
    if (btnClose && closeListener_ != 0) btnClose->RemoveListener(closeListener_);
    spinListener_ = closeListener_ = 0;
}

void SpinWindow::Update() {
    if (Spinning()) PlaceSlices();
}

float SpinWindow::WheelAngle() const {
    return spinParent ? spinParent->transform().localEulerAngles().z : 0.0f;
}

void SpinWindow::PlaceSlices() {
    float wheel = WheelAngle();
    for (auto& view : viewList) view->Place(wheel);
}

void SpinWindow::OnSpinClick() {
    if (Spinning()) return;
    auto& ads = OrvoGames::AdManager::Instance();
    if (!ads.IsRewardADReady()) {
        if (auto* tip = MsgTipWindow::Instance()) tip->ShowTip("Please wait, AD not ready");
        return;
    }
    ads.ShowRewardAD("Spin", [this] { StartSpin(); });
}

void SpinWindow::StartSpin() {
    // One spin at a time: an ad that finishes while the wheel still turns pays nothing extra.
    if (Spinning() || !spinParent) return;
    int index = SpinMgr::Instance().GetSpinIndex();
    engine::Log::Info("Get Spin: " + std::to_string(index));
    float target = 0.0f;
    for (const auto& view : viewList)
        if (view->spinInfo && view->spinInfo->refSpin.Index == index) {
            // The opposite angle brings the slice to the top: -90 + 90 = 0. If no slice carries
            // the index, the target stays 0.
            target = -view->angle;
            break;
        }
    float from = WheelAngle();
    // The start angle cancels out, so the end is target + 1080: from 45 with a target of 90 the
    // wheel runs to 1170, a turn of 1125 degrees.
    float to = from + (target - from) + kExtraTurns;
    engine::Transform& wheel = spinParent->transform();
    tweener = engine::Tweens::Value(from, to, kSpinTime, [&wheel](float z) {
        wheel.SetLocalEulerAngles({0.0f, 0.0f, z});
    });
    tweener->SetEase(engine::Ease::OutCubic).SetTarget(spinParent);
    tweener->OnComplete([this, index] { OnSpinEnd(index); });
    SoundMgr::Instance().PlaySound(sfx::kSpin);
}

void SpinWindow::OnSpinEnd(int index) {
    tweener.reset();
    // Update no longer places the pictures once the tween is gone, so their resting position is
    // set here.
    PlaceSlices();
    SoundMgr::Instance().PlaySound(sfx::kSpinStop);
    const SpinInfo* prize = SpinMgr::Instance().GetSpinInfo(index);
    if (!prize) return;
    prize->GetReward();
    bool diamond = prize->refSpin.RewardType == RewardType::Diamond;
    // Diamonds send the reward value cut to a whole number, 7.9 as 7; the other case sends a fixed
    // 20.
    int count = diamond ? static_cast<int>(prize->GetRewardValue()) : 20;
    Send::SendMsg(SendType::ShowFlyCoin, diamond ? CurrencyType::Diamond : CurrencyType::Cash,
                  WindowParts::CanvasPointOf(&gameObject()), count);
}
