/*
 * Shows one earnings text for kLifeTime and hands the object back to the pool. FloorView calls
 * SetData to start or restart it. The end comes from the timer or from the floor's own clearing,
 * and both go through ClearData here, which also takes the pop-up off the floor's list.
 */
#include "scene/FxEarnProxy.h"

#include <fmt/format.h>

#include "framework/ObjectPool.h"
#include "framework/ToolMgr.h"
#include "platform/animation/Animator.h"
#include "platform/render3d/Text3D.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "progression/BoostMgr.h"
#include "scene/FloorView.h"

void FxEarnProxy::Awake() {
    animEarn = gameObject().GetComponent<engine::Animator>();
    if (auto* child = gameObject().Find("Text (TMP)")) txtEarn = child->GetComponent<engine::Text3D>();
}

void FxEarnProxy::OnDestroy() {
    if (lifeTimer_) lifeTimer_->Kill();
}

std::string FxEarnProxy::EarnText(double gain, float boostMul) {
    std::string text = "+" + ToolMgr::ACNumToRound(gain, 3);
    // A multiplier of 1.5 adds the line "x1.5"; exactly 1 adds none.
    if (boostMul > 1.0f) text += fmt::format("\nx{}", boostMul);
    return text;
}

void FxEarnProxy::SetData(double gain, ::FloorView* floorView) {
    FloorView = floorView;
    State = ItemState::InUse;
    if (animEarn) animEarn->Rebind();
    // The multiplier is read once, so a boost that changes later does not alter the text on
    // screen.
    if (txtEarn) txtEarn->SetText(EarnText(gain, BoostMgr::Instance().TotalMul));
    gameObject().SetActive(true);
    // A pop-up reused before its time ran out must not be ended by the earlier timer.
    if (lifeTimer_) lifeTimer_->Kill();
    lifeTimer_ = engine::Tweens::Delay(kLifeTime, [this] {
        lifeTimer_.reset();
        ClearData();
    });
    lifeTimer_->SetTarget(&gameObject());
}

void FxEarnProxy::ClearData() {
    if (lifeTimer_) {
        lifeTimer_->Kill();
        lifeTimer_.reset();
    }
    State = ItemState::None;
    ObjectPool::Instance().Recycle(&gameObject(), true);
    if (FloorView) FloorView->HideEarn(this);
    FloorView = nullptr;
}
