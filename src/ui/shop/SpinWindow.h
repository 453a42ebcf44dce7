#pragma once

#include <memory>
#include <vector>

#include "platform/tween/Tween.h"
#include "ui/BaseWindow.h"
#include "ui/shop/SpinView.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

// The reward wheel: one slice per prize, one spin per watched ad.
class SpinWindow final : public BaseWindowWrapper<SpinWindow> {
public:
    static constexpr float kSpinTime = 3.0f;
    static constexpr float kExtraTurns = 1080.0f;

    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;
    void Update() override;

    void OnSpinClick();
    // Draws the prize and turns the wheel to it; pays when the wheel stops.
    void StartSpin();
    // The wheel's turn now, degrees.
    float WheelAngle() const;
    bool Spinning() const { return tweener && tweener->IsActive(); }

    engine::TweenPtr tweener;
    engine::Button* btnSpin = nullptr;
    engine::Button* btnClose = nullptr;
    engine::GameObject* spinParent = nullptr;
    std::vector<std::unique_ptr<SpinView>> viewList;

private:
    void PlaceSlices();
    void OnSpinEnd(int index);

    int spinListener_ = 0;
    int closeListener_ = 0;
};
