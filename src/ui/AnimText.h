#pragma once

#include <string>

#include "platform/scene/Component.h"

namespace engine {
class Text;
}

// A text that counts to an integer target over animTime seconds, or jumps when the change is
// small or the text has just been shown again.
//   { "type": "AnimText", "headStr": "", "animTime": 0.5, "skipNumLimit": 3 }
class AnimText final : public engine::Component {
public:
    void Load(const nlohmann::json& props) override;
    void Awake() override;
    void Update() override;
    void OnDisable() override { skipAnim = true; }

    void SetTarget(int _targetValue);
    void SetHeadStr(std::string head) { headStr = std::move(head); }
    void SetAnimTime(float time) { animTime = time; }

    std::string headStr;
    float animTime = 0.5f;
    float curAnimTime = 0.5f;
    int targetValue = 0;
    int curValue = 0;
    int lastValue = 0;
    bool skipAnim = true;
    int skipNumLimit = 3;

private:
    void Show();
    engine::Text* text_ = nullptr;
};
