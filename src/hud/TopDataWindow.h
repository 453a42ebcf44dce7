#pragma once

#include <glm/glm.hpp>

#include <string>
#include <vector>

#include "framework/Send.h"
#include "ui/BaseWindow.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

// An amount shown as ACNum text that runs to its new value in a short tick instead of jumping.
class TickingAmount {
public:
    static constexpr float kTickTime = 0.4f;

    void Bind(engine::Text* text) { text_ = text; }
    // The first value jumps; later ones tick.
    void SetTarget(double value);
    void Update(float dt);
    double shown() const { return shown_; }
    double target() const { return to_; }
    // Writes the shown amount again (the number notation changed).
    void Write();

private:
    engine::Text* text_ = nullptr;
    double from_ = 0, to_ = 0, shown_ = 0;
    float elapsed_ = kTickTime;
    bool started_ = false;
};

// The top bar, open for the whole game: cash and diamonds, the two shop buttons, a close button
// for the shop, and the coin burst that flies earned coins or diamonds to their balance.
//
// Burst positions (ShowFlyCoin's start) are canvas units from the centre of the screen, y down,
// so a window's own position, (0, 0, 0) when it is not moved, starts a burst in the middle.
class TopDataWindow final : public BaseWindowWrapper<TopDataWindow> {
public:
    // Canvas units per unit of the burst radius and the coins' speed.
    static constexpr float kFlyUnit = 160.0f;

    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;
    void Update() override;

    void RefreshCurrency();
    void OnCurrencyChange(const Payload& objs);
    void OnNotationChange(const Payload& objs);
    void OnShowTopClose(const Payload& objs);
    void OnShowFlyCoin(const Payload& objs);
    void OnBtnCloseClick();
    // Where a UI object sits in burst positions (its rectangle's centre).
    static glm::vec3 FlyPosOf(const engine::GameObject* object);

    engine::Text* txtCurrency = nullptr;
    engine::Text* txtDiamond = nullptr;
    engine::Image* imgCoin = nullptr;
    engine::Image* imgDiamond = nullptr;
    engine::Button* btnAddMoney = nullptr;
    engine::Button* btnAddDiamond = nullptr;
    engine::Button* btnClose = nullptr;
    // The gear: the settings window. It gives its place to btnClose while a window asks for that.
    engine::Button* btnSettings = nullptr;
    std::string closeWindowName;
    TickingAmount cash;
    TickingAmount diamonds;

private:
    int moneyListener_ = 0, diamondListener_ = 0, closeListener_ = 0, settingsListener_ = 0;
    std::vector<Send::Subscription> subs_;
};
