/*
 * Counts a displayed integer towards a new target, a step per frame. SetTarget starts a count by
 * zeroing curAnimTime, which Update then advances, or writes the value at once.
 */
#include "ui/AnimText.h"

#include <nlohmann/json.hpp>

#include <cstdlib>

#include "framework/ToolMgr.h"
#include "platform/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

void AnimText::Load(const nlohmann::json& p) {
    headStr = p.value("headStr", headStr);
    animTime = p.value("animTime", animTime);
    // Starts as already finished, so Update stays idle until SetTarget begins a count.
    curAnimTime = animTime;
    skipNumLimit = p.value("skipNumLimit", skipNumLimit);
}

void AnimText::Awake() {
    text_ = gameObject().GetComponent<engine::Text>();
}

void AnimText::Show() {
    if (text_) text_->SetText(headStr + std::to_string(curValue));
}

void AnimText::SetTarget(int _targetValue) {
    // Widened so that far-apart ints cannot overflow. With a limit of 3, 10 to 13 jumps and 10 to
    // 14 counts.
    if (std::abs(static_cast<long long>(curValue) - _targetValue) > skipNumLimit && !skipAnim) {
        curAnimTime = 0;
        lastValue = curValue;
        targetValue = _targetValue;
        return;
    }
    skipAnim = false;
    curAnimTime = animTime;
    targetValue = curValue = lastValue = _targetValue;
    Show();
}

void AnimText::Update() {
    if (curAnimTime >= animTime) return;
    curAnimTime += engine::Engine::Current().time().deltaTime();
    curValue = curAnimTime >= animTime || animTime <= 0
                   ? targetValue
                   : ToolMgr::Lerp(lastValue, targetValue, curAnimTime / animTime);
    Show();
}
