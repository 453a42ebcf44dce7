/*
 * Declares the window that offers a flying prize in exchange for an ad. Callers use OpenWindow
 * with the prize; the overrides handle binding, the pop-in and the listeners, and the private
 * members guard the payment.
 */
#pragma once

#include "platform/tween/Tween.h"
#include "progression/FlyReward.h"
#include "ui/BaseWindow.h"
#include "ui/economy/ButtonHandlers.h"
#include "ui/economy/PayOnce.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

// Pays the prize of the flying reward (free cash, the speed boost or auto-collect) after a
// rewarded ad.
class FlyRewardWindow final : public BaseWindowWrapper<FlyRewardWindow> {
public:
    static constexpr const char* kPlacement = "fly";
    // Duration of the scale tween from 0 to 1 in OnOpen.
    static constexpr float kPopTime = 0.3f;

    // Opens itself with the prize.
    void OpenWindow(FlyRewardType type, double reward);

    void InitCtrl() override;
    void OnPreOpen() override;
    void OnOpen() override;
    void OnPreClose() override;
    void InitMsg() override;
    void ClearMsg() override;
    void OnCloseClick();
    void OnAdClick();

    // Displayed only for the coin prize, but handed to FlyReward::Pay with each kind.
    double reward = 0;
    engine::GameObject* bg = nullptr;
    engine::Button* btnClose = nullptr;
    engine::Text* txtTitle = nullptr;
    engine::Image* imgIcon = nullptr;
    engine::Text* txtDesc = nullptr;
    engine::Text* txtReward = nullptr;
    engine::Button* btnCollect = nullptr;
    engine::Button* btnBoost = nullptr;
    engine::Button* btnAutoCollect = nullptr;
    FlyRewardType curRewardType = FlyRewardType::Coin;

private:
    void SuccessAD(int ticket);
    ButtonHandlers buttons_;
    // Issues the ticket that SuccessAD must redeem before it pays.
    PayOnce pay_;
    // The running pop-in; empty before the first opening and after closing.
    engine::TweenPtr pop_;
};
