#pragma once

#include <glm/glm.hpp>

#include "platform/render3d/Color.h"
#include "platform/scene/Component.h"

namespace engine {

class Scene;

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0, 0, 1};
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// A perspective camera looking along its object's forward (+z) axis, x to the right of the
// picture and y up. Screen points are pixels from the bottom-left corner with the depth in
// world units in front of the camera as z; the screen size comes from the engine's InputState
// unless given.
// Template: { "type": "Camera", "fieldOfView": 35, "near": 0.3, "far": 200,
//             "background": "#RRGGBB", "fogColor": "#RRGGBB", "fogStart": 0, "fogEnd": 0 }
class Camera : public Component {
public:
    Camera() = default;
    ~Camera() override;
    Camera(const Camera&) = delete;
    Camera& operator=(const Camera&) = delete;

    void Load(const nlohmann::json& props) override;
    // The scene knows its cameras from their waking to their end.
    void Awake() override;
    void OnDestroy() override;

    // The camera the scene is drawn through: the first active and enabled one tagged "MainCamera",
    // else the first active and enabled one; nullptr when there is none.
    static Camera* main();
    // Among the scene's cameras, so asking every frame costs no walk of the scene.
    static Camera* FindMain(const Scene& scene);

    // Vertical, in degrees.
    float fieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees);
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    glm::vec4 background{0.55f, 0.78f, 0.43f, 1.0f};
    glm::vec4 fogColor{1.0f};
    float fogStart = 0;
    float fogEnd = 0;  // no fog while not past fogStart

    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix(float aspect) const;

    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world, glm::vec2 screen) const;
    // (x, y) pixels and z the depth in front of the camera.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screenPoint) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screenPoint, glm::vec2 screen) const;
    // Viewport: 0..1 across the screen.
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    Ray ScreenPointToRay(glm::vec2 screenPoint) const;
    Ray ScreenPointToRay(glm::vec2 screenPoint, glm::vec2 screen) const;

    // The engine's screen size in pixels.
    static glm::vec2 ScreenSize();

private:
    Scene* scene_ = nullptr;  // where it is listed
    float fieldOfView_ = 60.0f;
};

}  // namespace engine
