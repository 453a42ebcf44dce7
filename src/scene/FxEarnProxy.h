#pragma once

#include <string>

#include "economy/ItemState.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"

namespace engine {
class Animator;
class Text3D;
}  // namespace engine
class FloorView;

// The floating earnings text of a floor: "+" and the amount, and the boost multiplier on a second
// line while boosts run. Lives two seconds, then goes back to the pool.
class FxEarnProxy : public engine::Component {
public:
    void Awake() override;
    void OnDestroy() override;

    void SetData(double gain, ::FloorView* floorView);
    void ClearData();

    // "+1K", and "\nx2" while the boost total is above 1.
    static std::string EarnText(double gain, float boostMul);

    engine::Animator* animEarn = nullptr;
    engine::Text3D* txtEarn = nullptr;
    ItemState State = ItemState::None;
    ::FloorView* FloorView = nullptr;

    static constexpr float kLifeTime = 2.0f;

private:
    engine::TweenPtr lifeTimer_;
};
