#include "platform/ui/Canvas.h"

#include <nlohmann/json.hpp>

#include "platform/Engine.h"
#include "platform/ui/UiSystem.h"

namespace engine {

void Canvas::Load(const nlohmann::json& p) {
    sortingOrder = p.value("sortingOrder", sortingOrder);
    if (p.value("renderMode", std::string("ScreenSpace")) == "WorldSpace") renderMode = RenderMode::WorldSpace;
}

void Canvas::OnEnable() { Engine::Current().ui().Register(this); }

void Canvas::OnDisable() {
    if (Engine::HasCurrent()) Engine::Current().ui().Unregister(this);
}

void CanvasGroup::Load(const nlohmann::json& p) {
    alpha = p.value("alpha", alpha);
    blocksRaycasts = p.value("blocksRaycasts", blocksRaycasts);
    interactable = p.value("interactable", interactable);
}

}  // namespace engine
