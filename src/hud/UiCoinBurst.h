#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"

// A small burst of coins on a UI element (the collect button's "FX_box_ui"): its child images
// spring out from the centre and fade. The UI has no particle renderer, so it is done with tweens.
//   { "type": "UiCoinBurst", "radius": 140, "time": 0.5 }
class UiCoinBurst final : public engine::Component {
public:
    void Load(const nlohmann::json& props) override;
    void Awake() override;
    void OnDisable() override { Stop(); }
    void OnDestroy() override { Stop(); }

    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    int playCount() const { return playCount_; }

    float radius = 140.0f;
    float time = 0.5f;

private:
    std::vector<engine::GameObject*> coins_;
    std::vector<engine::TweenPtr> tweens_;
    bool playing_ = false;
    int playCount_ = 0;
};
