#pragma once

#include <glm/glm.hpp>

#include <optional>

#include "progression/FirstGuide.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
}  // namespace engine

// The pointing hand of the first minute ("Root/GuideHand"): over the free floor's card, the
// collect button, then floor 1's upgrade button; hidden for good once the guide is over.
class GuideHandProxy {
public:
    GuideHandProxy(engine::GameObject* hand, engine::Button* collect);

    // Moves the hand to what is to be tapped now (each frame while the guide runs).
    void Update();
    FirstGuide::Target target() const { return target_; }

private:
    engine::GameObject* TargetObject(FirstGuide::Target target) const;
    void Hide();

    FirstGuide guide_;
    FirstGuide::Target target_ = FirstGuide::Target::None;
    engine::GameObject* hand_ = nullptr;
    engine::Image* image_ = nullptr;
    engine::RectTransform* rect_ = nullptr;
    engine::Button* collect_ = nullptr;
    bool pointsUp_ = false;
    // Where the target was last found, and when to look again (finding it lays the screen out).
    std::optional<glm::vec2> point_;
    double nextLocate_ = 0;
    engine::GameObject* located_ = nullptr;
};
