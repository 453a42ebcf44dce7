#pragma once

#include "platform/routines/Routine.h"
#include "progression/TipGiftInfo.h"
#include "ui/TipInfoWindow.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

// The random cash gift of the tip column: the plain reward after a short wait, or ten times it
// for a watched ad.
class TipGiftWindow final : public TipInfoWindow<TipGiftWindow> {
public:
    static constexpr float kOkDelay = 2.0f;

    // Opens itself with the offer.
    void OpenWindow(TipInfo* info);

    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;
    void OnPreClose() override;
    void Refresh() override;
    void OnCloseClick() override;
    void OnOKClick() override;
    void OnADClick();
    void SuccessAD();

    TipGiftInfo* tipGiftInfo = nullptr;
    engine::Image* imgRewardIcon = nullptr;
    engine::Image* imgCountIcon = nullptr;
    engine::Text* txtDesc = nullptr;
    engine::Text* txtRewardCount = nullptr;
    // The plain reward, fixed when the window opens.
    double reward = 0;
    static constexpr float adMul = TipGiftInfo::AD_MUL;
    engine::Button* btnAD = nullptr;
    engine::Image* imgAD = nullptr;
    engine::Text* txtAdMul = nullptr;
    engine::Text* txtADReward = nullptr;
    engine::RoutineHandle coDelay;

private:
    void CollectReward(bool watchedAd);
    engine::Routine RevealOK();
    void StopDelay();

    // One payment per showing, however the ad and the buttons interleave.
    bool collected_ = false;
    int okListener_ = 0;
    int adListener_ = 0;
};
