/*
 * Shows the larger of two progress values, the provider's, polled on each Update, and the last one
 * received as a LoadingProgress message. Both go through Show, which bounds the value and writes
 * it to the bar and the percentage text.
 */
#include "ui/LoadingWindow.h"

#include <algorithm>
#include <cmath>

#include "framework/Util.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "refdata/RefLanguage.h"

void LoadingWindow::SetProgressProvider(std::function<float()> provider) {
    provider_ = std::move(provider);
}

void LoadingWindow::InitCtrl() {
    barFill_ = Bind<engine::Image>("Root/bar/fill");
    txtProgress_ = Bind<engine::Text>("Root/txtProgress");
}

void LoadingWindow::OnPreOpen() {
    // The larger value wins, so one left from an earlier showing would hold the bar up.
    busProgress_ = 0;
    Show(provider_ ? provider_() : 0.0f);
}

void LoadingWindow::InitMsg() {
    progressSub_ = Send::Subscribe(SendType::LoadingProgress,
                                   BroadcastCallBack::Of<&LoadingWindow::OnLoadingProgress>(this));
}

void LoadingWindow::ClearMsg() {
    progressSub_.reset();
}

void LoadingWindow::OnLoadingProgress(const Payload& payload) {
    busProgress_ = Arg<float>(payload, 0);
    Show(std::max(busProgress_, provider_ ? provider_() : 0.0f));
}

void LoadingWindow::Update() {
    Show(std::max(busProgress_, provider_ ? provider_() : 0.0f));
}

void LoadingWindow::Show(float value) {
    // NaN would pass through clamp and has no valid rounding to an integer, so non-finite values,
    // infinity included, count as 0. A value of 0.426 shows as 43%.
    shown_ = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
    if (barFill_) barFill_->fillAmount = shown_;
    if (txtProgress_)
        txtProgress_->SetText(
            RefLanguage::GetValueParam("Loading... {0}%", static_cast<int>(std::lround(shown_ * 100))));
}
