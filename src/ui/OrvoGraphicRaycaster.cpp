#include "ui/OrvoGraphicRaycaster.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"

void OrvoGraphicRaycaster::Awake() {
    canvas_ = gameObject().GetComponent<engine::Canvas>();
}

engine::Camera* OrvoGraphicRaycaster::eventCamera() {
    if (TargetCamera) return TargetCamera;
    // Screen-space canvases have no camera of their own; world-space ones will take the scene's.
    TargetCamera = engine::GraphicRaycaster::eventCamera();
    return TargetCamera;
}
