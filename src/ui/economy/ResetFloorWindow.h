/*
 * Declares a window that shows one floor's current and next prestige stage and raises the floor
 * once its ad has paid.
 */
#pragma once

#include "ui/BaseWindow.h"
#include "ui/economy/ButtonHandlers.h"
#include "ui/economy/PayOnce.h"

class FloorInfo;

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

// The prestige offer of a floor at its maximum level, paid by watching a rewarded ad.
class ResetFloorWindow final : public BaseWindowWrapper<ResetFloorWindow> {
public:
    static constexpr const char* kPlacement = "Prestige";

    void SetData(FloorInfo* info);
    void Refresh();

    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;
    void OnCloseClick();
    void OnResetClick();
    // Called after the ad with the ticket of the opening that started it; a stale or used ticket
    // changes nothing.
    void SuccessAD(int ticket);

    engine::Text* txtCurStage = nullptr;
    engine::Text* txtNextStage = nullptr;
    engine::Text* txtProfit = nullptr;
    engine::Image* imgIcon = nullptr;
    engine::Button* btnClose = nullptr;
    engine::Button* btnReset = nullptr;
    // Not owned; while it is null, Refresh leaves the texts alone.
    FloorInfo* floorInfo = nullptr;

private:
    ButtonHandlers buttons_;
    PayOnce pay_;
};
