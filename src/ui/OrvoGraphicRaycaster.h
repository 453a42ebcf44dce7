#pragma once

#include "platform/ui/GraphicRaycaster.h"

namespace engine {
class Canvas;
}

// The canvases' hit-tester: the standard one, except that its event camera is TargetCamera when
// set, and otherwise the canvas's standard camera, which it then keeps in TargetCamera.
class OrvoGraphicRaycaster final : public engine::GraphicRaycaster {
public:
    void Awake() override;
    engine::Camera* eventCamera() override;

    engine::Camera* TargetCamera = nullptr;

private:
    engine::Canvas* canvas_ = nullptr;
};
