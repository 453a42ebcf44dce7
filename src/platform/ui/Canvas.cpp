/*
 * Keeps a canvas registered with the UI system while it is enabled, and puts an outermost
 * world-space canvas into the render queue as a panel. Collect takes the layout size and the
 * units-to-world matrix, and drops panels that are empty or out of view. CanvasGroup only loads
 * its values here; code such as Button reads them.
 */
#include "platform/ui/Canvas.h"

#include <nlohmann/json.hpp>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace engine {

void Canvas::Load(const nlohmann::json& p) {
    sortingOrder = p.value("sortingOrder", sortingOrder);
    if (p.value("renderMode", std::string("ScreenSpace")) == "WorldSpace")
        renderMode = RenderMode::WorldSpace;
}

void Canvas::OnEnable() {
    Engine::Current().ui().Register(this);
}

void Canvas::OnDisable() {
    // Without a current engine there is no UI system to leave.
    if (Engine::HasCurrent()) Engine::Current().ui().Unregister(this);
}

// A negative size becomes 0, which Collect skips; without a rect transform the size is 100 by 100.
glm::vec2 Canvas::worldSize() const {
    auto* rt = gameObject().GetComponent<RectTransform>();
    return rt ? glm::max(rt->sizeDelta, glm::vec2(0.0f)) : glm::vec2(100.0f);
}

glm::mat4 Canvas::unitsToWorld() const {
    auto* rt = gameObject().GetComponent<RectTransform>();
    glm::vec2 pivot = rt ? rt->pivot : glm::vec2(0.5f);
    glm::vec2 size = worldSize();
    // (u, v) down from the top left corner to the object's xy plane, the pivot at its origin.
    glm::mat4 m = glm::scale(glm::mat4(1.0f), glm::vec3(1, -1, 1));
    // The translation applies to a point before the flip. At size 200 by 100 with a centred pivot,
    // (0, 0) moves to (-100, -50) and flips to (-100, 50), the top left.
    m = glm::translate(m, glm::vec3(-pivot.x * size.x, -pivot.y * size.y, 0));
    return transform().localToWorldMatrix() * m;
}

bool Canvas::nested() const {
    for (const GameObject* p = gameObject().parent(); p; p = p->parent())
        if (p->GetComponent<Canvas>()) return true;
    return false;
}

void Canvas::Collect(RenderQueue& queue, const ViewInfo& view) const {
    if (renderMode != RenderMode::WorldSpace || nested()) return;
    glm::vec2 size = worldSize();
    if (size.x <= 0 || size.y <= 0) return;
    glm::mat4 m = unitsToWorld();
    // Opposite corners in world space; their midpoint and half their distance form the sphere
    // tested against the view.
    glm::vec3 a(m * glm::vec4(0, 0, 0, 1)), b(m * glm::vec4(size, 0, 1));
    if (!view.Sees((a + b) * 0.5f, glm::length(b - a) * 0.5f)) return;
    queue.panels.push_back({this, m, size, 0});
}

void CanvasGroup::Load(const nlohmann::json& p) {
    alpha = p.value("alpha", alpha);
    blocksRaycasts = p.value("blocksRaycasts", blocksRaycasts);
    interactable = p.value("interactable", interactable);
}

}  // namespace engine
