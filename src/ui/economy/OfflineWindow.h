#pragma once

#include <cstdint>

#include "ui/BaseWindow.h"
#include "ui/PayPaint.h"
#include "ui/economy/ButtonHandlers.h"
#include "ui/economy/PayOnce.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// The earnings of the time away: collected once, twice after a rewarded ad, or three times for
// diamonds. The amount is fixed when the window opens.
class OfflineWindow final : public BaseWindowWrapper<OfflineWindow> {
public:
    static constexpr const char* kPlacement = "Offline";

    // Opens with income per second x `offlineTime`; nothing opens when that is 0 or less.
    void OpenWindow(std::int64_t offlineTime);

    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;
    void OnCloseClick();
    void OnADClick();
    void OnDiamondClick();
    // Pays `reward` x `mul` (once per opening) and sends the coin burst.
    void Collect(int mul);

    engine::Button* btnClose = nullptr;
    engine::Text* txtCount = nullptr;
    engine::Button* btnAD = nullptr;
    engine::Button* btnDiamond = nullptr;
    engine::Text* txtCost = nullptr;
    int diamondCost = 50;
    double reward = 0;

private:
    void SuccessAD(int ticket);
    ButtonHandlers buttons_;
    PayOnce pay_;
    PayPaint diamondPaint_;
};
