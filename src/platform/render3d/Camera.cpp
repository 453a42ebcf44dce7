/*
 * Describes a perspective view and converts points between the world and the screen. The
 * conversions combine the object's position and rotation with the field of view and the screen's
 * aspect, and carry the depth as z so that a point can go to the screen and back. A camera joins
 * the scene's list on waking and leaves it at its end; the search for the main camera reads that
 * list and leaves its answer with the scene.
 */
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
    // Near is settled first because far is held at least 1% beyond it: with near at 0.3, far
    // cannot fall below 0.303. Equal planes would make the projection divide by zero.
    farClipPlane = std::max(nearClipPlane * 1.01f, props.value("far", farClipPlane));
    background = ReadColor(props, "background", background);
    // The fallback is the background just read, so without a fog colour of its own the fog fades
    // into the backdrop.
    fogColor = ReadColor(props, "fogColor", background);
    fogStart = props.value("fogStart", fogStart);
    fogEnd = props.value("fogEnd", fogEnd);
}

void Camera::SetFieldOfView(float degrees) {
    fieldOfView_ = std::clamp(degrees, 1.0f, 179.0f);
}

Camera::~Camera() {
    // Covers a camera destroyed without OnDestroy, which clears scene_ and so prevents a second
    // removal.
    if (scene_) scene_->RemoveCamera(this);
}

void Camera::Awake() {
    scene_ = &gameObject().scene();
    scene_->AddCamera(this);
}

void Camera::OnDestroy() {
    if (scene_) scene_->RemoveCamera(this);
    scene_ = nullptr;
}

Camera* Camera::FindMain(const Scene& scene) {
    // Asked many times a frame (every victim's bar, the renderer): the answer holds until an
    // object turns on or off, moves, is tagged or enabled, or a camera comes or goes.
    if (auto known = scene.rememberedMainCamera()) return static_cast<Camera*>(*known);
    // The first active and enabled tagged one in hierarchy order, else the first such one.
    Camera* tagged = nullptr;
    Camera* first = nullptr;
    for (Component* c : scene.cameras()) {
        if (!c->isActiveAndEnabled()) continue;
        auto* cam = static_cast<Camera*>(c);
        // The reference picks which of the two slots this camera competes for. The hierarchy
        // comparison makes the result independent of the order in which cameras woke.
        Camera*& best = cam->gameObject().CompareTag("MainCamera") ? tagged : first;
        if (!best || Scene::HierarchyBefore(*cam, *best)) best = cam;
    }
    Camera* found = tagged ? tagged : first;
    // A null result is handed over too.
    scene.RememberMainCamera(found);
    return found;
}

Camera* Camera::main() {
    return Engine::HasCurrent() ? FindMain(Engine::Current().scene()) : nullptr;
}

glm::vec2 Camera::ScreenSize() {
    if (!Engine::HasCurrent()) return {540, 960};
    const InputState& in = Engine::Current().input();
    // At least one pixel each way, because the conversions divide by both sizes.
    return {static_cast<float>(std::max(1, in.screenWidth)),
            static_cast<float>(std::max(1, in.screenHeight))};
}

glm::mat4 Camera::ViewMatrix() const {
    // The object's scale is left out, so depths stay in world units even under a scaled object.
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
    // In this projection clip.w is the view depth, so a point level with the camera has no screen
    // position. A point behind it still gets x and y, but mirrored, so check that z is positive
    // before using them.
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
    // Undoes the projection without the clip planes. At 90 degrees on a 540 by 960 screen, pixel
    // (540, 480) at depth 10 has ndc (1, 0) and becomes (5.625, 0, 10) in view space.
    glm::vec3 view(ndc.x * tanHalf * aspect * screenPoint.z, ndc.y * tanHalf * screenPoint.z, screenPoint.z);
    return transform().position() + transform().rotation() * view;
}

Ray Camera::ScreenPointToRay(glm::vec2 screenPoint) const {
    return ScreenPointToRay(screenPoint, ScreenSize());
}

Ray Camera::ScreenPointToRay(glm::vec2 screenPoint, glm::vec2 screen) const {
    Ray r;
    r.origin = transform().position();
    // Any positive depth gives the same direction, so 1 will do. The ray starts at the camera
    // itself, not at the near plane, and its unit length makes GetPoint's distance a world
    // distance.
    r.direction = glm::normalize(ScreenToWorldPoint({screenPoint, 1.0f}, screen) - r.origin);
    return r;
}

}  // namespace engine
