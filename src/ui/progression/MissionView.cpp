/*
 * Shows one mission slot and plays the change from a collected mission to the next one. A click
 * completes the mission; MissionWindow answers the completion message with CheckComplete, which
 * sets refreshX and slides the card out. While that tween runs, SetData only stores the new
 * mission. Its end calls MissionWindow::CheckAnim, whose list refresh calls SetData again, and
 * this time the card slides in with the new content. So refreshX stays set from the start of the
 * way out to the start of the way in.
 */
#include "ui/progression/MissionView.h"

#include <algorithm>
#include <string>
#include <vector>

#include "economy/CurrencyMgr.h"
#include "framework/Send.h"
#include "framework/ToolMgr.h"
#include "framework/Util.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/MissionInfo.h"
#include "ui/ChildBinder.h"
#include "ui/UiClick.h"
#include "ui/WindowParts.h"
#include "ui/progression/MissionWindow.h"

MissionView::MissionView(MissionWindow& window, const ChildBinder& at) : ItemGO(at.root()), window_(window) {
    bg = at.Bind<engine::RectTransform>("BG");
    txtDesc = at.Bind<engine::Text>("BG/Text");
    imgFill = at.Bind<engine::Image>("BG/fillBg/fill");
    txtFill = at.Bind<engine::Text>("BG/fillBg/Text");
    txtReward = at.Bind<engine::Text>("BG/btnCollect/txtCount");
    imgBtnLock = at.BindChild("BG/btnCollect/btnCollectUnactive");
    btnComplete = at.Bind<engine::Button>("BG/btnCollect");
}

MissionView::~MissionView() {
    // The tween's end callback captures this, so the tween must not outlive the card.
    StopTweener();
}

bool MissionView::SlidingOut() const {
    // A running tween alone does not tell the direction: refreshX is cleared before the slide-in
    // starts, so only the way out counts here.
    return refreshX && tweener && tweener->IsActive();
}

void MissionView::SetData(MissionInfo* info) {
    missionInfo = info;
    // The slide-out ends in a refresh of the list; until then the card keeps showing what left.
    if (SlidingOut()) return;
    if (bg) {
        if (refreshX) {
            refreshX = false;
            // With an offsetBgX of 750 the card jumps to x = -750 and moves to 0. It left at +750,
            // so it seems to pass through.
            SlideBg(-offsetBgX, 0.0f, false);
        } else {
            // With no slide-in due, the card is put at rest at x = 0, and a tween that is still
            // running is ended.
            StopTweener();
            bg->SetAnchoredPosition({0.0f, 0.0f});
        }
    }
    Refresh();
    if (btnComplete && listener_ == 0)
        listener_ = AddClickListener(btnComplete, [this] { OnCompleteClick(); });
    Util::SetExpandActive(ItemGO, info && info->MissionType() != MissionType::Null);
}

void MissionView::Refresh() {
    if (!missionInfo) return;
    const MissionInfo& m = *missionInfo;
    std::string target = ToolMgr::ACNum(m.TargetValue(), false, 3);
    std::vector<std::string> args;
    // A mission with a FactorId passes two arguments, so the target is {1} in its text; without
    // one the target is {0}.
    if (m.missionData && m.missionData->refMission.FactorId != 0)
        args = {std::to_string(m.missionData->refMission.FactorId), target};
    else
        args = {target};
    Util::SetTextFormat(txtDesc, m.GetDesc(), args);
    if (txtReward) txtReward->SetText(std::to_string(m.Reward()));
    // A value of 30 out of 120 fills 0.25 of the bar, and 150 out of 120 is held at 1. A target of
    // 0 gives an empty bar instead of a division by zero.
    if (imgFill)
        imgFill->fillAmount = m.TargetValue() > 0
                                  ? static_cast<float>(std::clamp(m.CurValue() / m.TargetValue(), 0.0, 1.0))
                                  : 0.0f;
    if (txtFill)
        txtFill->SetText(ToolMgr::ACNum(std::min(m.CurValue(), m.TargetValue()), false, 3) + "/" + target);
    Util::SetExpandActive(imgBtnLock, !m.CanComplete());
}

void MissionView::OnCompleteClick() {
    // Clicks are ignored while the card moves in either direction, so a reward cannot be collected
    // from a card in passing.
    if (tweener && tweener->IsActive()) return;
    // A goal of 0 is an empty slot, never a finished mission.
    if (!missionInfo || !missionInfo->CanComplete()) return;
    // Sent before the completion, while missionInfo still stands for the mission whose reward is
    // shown.
    Send::SendMsg(SendType::ShowFlyCoin, CurrencyType::Diamond,
                  WindowParts::CanvasPointOf(btnComplete ? &btnComplete->gameObject() : nullptr),
                  missionInfo->Reward());
    missionInfo->CompleteMission();
}

void MissionView::CheckComplete(int index) {
    // The window passes the index to every card; only the one holding that slot goes on.
    if (!missionInfo || missionInfo->MissionIndex != index) return;
    refreshX = true;
    SlideBg(bg ? bg->anchoredPosition().x : 0.0f, offsetBgX, true);
}

void MissionView::ClearData() {
    if (btnComplete && listener_ != 0) btnComplete->RemoveListener(listener_);
    listener_ = 0;
    Util::SetExpandActive(ItemGO, false);
}

void MissionView::SlideBg(float from, float to, bool outward) {
    StopTweener();
    if (!bg) return;
    bg->SetAnchoredPosition({from, bg->anchoredPosition().y});
    tweener = engine::Tweens::LocalMoveAxis(bg->transform(), 0, to, kSlideTime);
    tweener->SetEase(engine::Ease::InOutQuad).SetUpdate(true).SetTarget(ItemGO);
    tweener->OnComplete([this, outward] {
        // Released before CheckAnim, because the refresh in there may store the slide-in tween in
        // this same member, and a later reset would drop it.
        tweener.reset();
        if (outward) window_.CheckAnim();
    });
}

void MissionView::StopTweener() {
    if (tweener) tweener->Kill();
    tweener.reset();
}
