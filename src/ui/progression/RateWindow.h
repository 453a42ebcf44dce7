#pragma once

#include "ui/BaseWindow.h"

namespace engine {
class Button;
}

// The one-time request to rate the game; yes hands over to the store's own rating dialog.
class RateWindow final : public BaseWindowWrapper<RateWindow> {
public:
    void InitCtrl() override;
    void InitMsg() override;
    void ClearMsg() override;
    void OnYesClick();

    engine::Button* btnYes = nullptr;
    engine::Button* btnNo = nullptr;

private:
    int yesListener_ = 0;
    int noListener_ = 0;
};
