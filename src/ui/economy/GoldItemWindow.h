#pragma once

#include "progression/TipGiftInfo.h"
#include "ui/BaseWindow.h"
#include "ui/economy/ButtonHandlers.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

// The treasure chest of a tip offer, sold for cash. The price is drawn once, when it opens.
class GoldItemWindow final : public BaseWindowWrapper<GoldItemWindow> {
public:
    // Opens itself with the offer and the factory it was offered in.
    void OpenWindow(TipGiftInfo* info, int factoryID);

    void InitCtrl() override;
    void OnPreOpen() override;
    void OnPreClose() override;
    void InitMsg() override;
    void ClearMsg() override;
    void OnSellClick();

    engine::Button* btnSell = nullptr;
    engine::Text* txtTitle = nullptr;
    engine::Text* txtDesc = nullptr;
    engine::Text* txtCount = nullptr;
    engine::Image* imgIcon = nullptr;
    TipGiftInfo* tipGiftInfo = nullptr;
    int factoryID = 0;
    double reward = 0;

private:
    ButtonHandlers buttons_;
};
