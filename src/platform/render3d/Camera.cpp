#include "platform/render3d/Camera.h"

#include <nlohmann/json.hpp>

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace engine {

void Camera::Load(const nlohmann::json& props) {
    SetFieldOfView(props.value("fieldOfView", fieldOfView_));
    nearClipPlane = std::max(0.001f, props.value("near", nearClipPlane));
    farClipPlane = std::max(nearClipPlane * 1.01f, props.value("far", farClipPlane));
    background = ReadColor(props, "background", background);
    fogColor = ReadColor(props, "fogColor", background);
    fogStart = props.value("fogStart", fogStart);
    fogEnd = props.value("fogEnd", fogEnd);
}

void Camera::SetFieldOfView(float degrees) {
    fieldOfView_ = std::clamp(degrees, 1.0f, 179.0f);
}

Camera* Camera::FindMain(const Scene& scene) {
    std::uint64_t cached = 0;
    Component* known = scene.CachedMainCamera(cached);
    if (cached == scene.revision()) return static_cast<Camera*>(known);
    Camera* found = Search(scene);
    scene.CacheMainCamera(found);
    return found;
}

void Camera::Awake() {
    gameObject().scene().AddCamera(this);
}

void Camera::OnDestroy() {
    gameObject().scene().RemoveCamera(this);
}

namespace {

// Where a component comes in a pre-order walk of the scene (an object's components before its
// children): the indices from its root down, then the component's own index.
std::vector<std::pair<int, std::size_t>> WalkPlace(const Scene& scene, const Component& c) {
    std::vector<std::pair<int, std::size_t>> place;
    const GameObject& go = c.gameObject();
    const auto& own = go.components();
    for (std::size_t i = 0; i < own.size(); ++i)
        if (own[i].get() == &c) place.emplace_back(0, i);
    for (const GameObject* o = &go; o; o = o->parent()) {
        const auto& siblings = o->parent() ? o->parent()->children() : scene.roots();
        for (std::size_t i = 0; i < siblings.size(); ++i)
            if (siblings[i].get() == o) place.emplace_back(1, i);
    }
    std::reverse(place.begin(), place.end());
    return place;
}

}  // namespace

Camera* Camera::Search(const Scene& scene) {
    // the answer a walk over the active objects would give, from the few cameras there are
    Camera* tagged = nullptr;
    Camera* first = nullptr;
    auto earlier = [&scene](Camera* a, Camera* b) {
        return !b || WalkPlace(scene, *a) < WalkPlace(scene, *b);
    };
    for (Component* c : scene.cameras()) {
        auto* cam = static_cast<Camera*>(c);
        if (!cam->isActiveAndEnabled()) continue;
        if (cam->gameObject().CompareTag("MainCamera") && earlier(cam, tagged)) tagged = cam;
        if (earlier(cam, first)) first = cam;
    }
    return tagged ? tagged : first;
}

Camera* Camera::main() {
    return Engine::HasCurrent() ? FindMain(Engine::Current().scene()) : nullptr;
}

glm::vec2 Camera::ScreenSize() {
    if (!Engine::HasCurrent()) return {540, 960};
    const InputState& in = Engine::Current().input();
    return {static_cast<float>(std::max(1, in.screenWidth)),
            static_cast<float>(std::max(1, in.screenHeight))};
}

glm::mat4 Camera::ViewMatrix() const {
    glm::mat4 world =
        glm::translate(glm::mat4(1.0f), transform().position()) * glm::mat4_cast(transform().rotation());
    return glm::inverse(world);
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    // left-handed: the camera looks down +z and x stays to the right
    return glm::perspectiveLH_NO(glm::radians(fieldOfView_), aspect, nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    return WorldToScreenPoint(world, ScreenSize());
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world, glm::vec2 screen) const {
    glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
    glm::vec4 clip = ProjectionMatrix(screen.x / screen.y) * view;
    if (std::abs(clip.w) < 1e-12f) return {0, 0, view.z};
    glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return {(ndc.x + 1) * 0.5f * screen.x, (ndc.y + 1) * 0.5f * screen.y, view.z};
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    glm::vec2 screen = ScreenSize();
    glm::vec3 p = WorldToScreenPoint(world, screen);
    return {p.x / screen.x, p.y / screen.y, p.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screenPoint) const {
    return ScreenToWorldPoint(screenPoint, ScreenSize());
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screenPoint, glm::vec2 screen) const {
    // the view-space point at depth z that projects to the pixel
    float tanHalf = std::tan(glm::radians(fieldOfView_) * 0.5f);
    float aspect = screen.x / screen.y;
    glm::vec2 ndc(screenPoint.x / screen.x * 2 - 1, screenPoint.y / screen.y * 2 - 1);
    glm::vec3 view(ndc.x * tanHalf * aspect * screenPoint.z, ndc.y * tanHalf * screenPoint.z, screenPoint.z);
    return transform().position() + transform().rotation() * view;
}

Ray Camera::ScreenPointToRay(glm::vec2 screenPoint) const {
    return ScreenPointToRay(screenPoint, ScreenSize());
}

Ray Camera::ScreenPointToRay(glm::vec2 screenPoint, glm::vec2 screen) const {
    Ray r;
    r.origin = transform().position();
    r.direction = glm::normalize(ScreenToWorldPoint({screenPoint, 1.0f}, screen) - r.origin);
    return r;
}

}  // namespace engine
