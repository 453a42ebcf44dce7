#pragma once

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class ChildBinder;
class SpinInfo;

// One slice of the reward wheel: its prize's icon and amount, at its angle on the wheel.
class SpinView {
public:
    // How far from the wheel's centre the prize sits, in canvas units.
    static constexpr float kIconRadius = 285.0f;
    static constexpr float kCountRadius = 150.0f;

    explicit SpinView(const ChildBinder& at);

    void SetData(const SpinInfo* info, float _angle);
    void Clear();
    // Keeps the icon and amount on the slice while the wheel stands at `wheelAngle` degrees: the
    // UI rotates each picture about its own centre, so positions on the wheel are placed here.
    void Place(float wheelAngle);

    engine::GameObject* ItemGO = nullptr;
    engine::Image* imgIcon = nullptr;
    engine::Text* txtCount = nullptr;
    const SpinInfo* spinInfo = nullptr;
    float angle = 0;
};
