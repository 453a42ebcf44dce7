/*
 * Resolves a template's sprite path through the UI's sprite store and, when collected, queues the
 * picture as one panel with its size and matrix; the drawing is left to the queue's reader.
 */
#include "platform/render3d/SpriteRenderer.h"

#include <nlohmann/json.hpp>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UiSystem.h"

namespace engine {

void SpriteRenderer::Load(const nlohmann::json& props) {
    color_ = ReadColor(props, "color", color_);
    pixelsPerUnit = props.value("pixelsPerUnit", pixelsPerUnit);
    depthBias = props.value("depthBias", depthBias);
    std::string path = props.value("sprite", std::string());
    // Splits at the last slash, so "a/b/c" gives group "a/b" and name "c"; without a slash the
    // current sprite stays.
    std::size_t slash = path.rfind('/');
    if (slash != std::string::npos)
        SetSprite(std::string_view(path).substr(0, slash), std::string_view(path).substr(slash + 1));
}

void SpriteRenderer::SetSprite(std::string_view group, std::string_view name) {
    group_ = group;
    name_ = name;
    sprite_ = name_.empty() ? nullptr : Engine::Current().ui().sprites().Get(group_, name_);
}

glm::vec2 SpriteRenderer::localSize() const {
    if (!sprite_ || !(pixelsPerUnit > 0)) return glm::vec2(0.0f);
    return glm::vec2(static_cast<float>(sprite_->width), static_cast<float>(sprite_->height)) / pixelsPerUnit;
}

void SpriteRenderer::Collect(RenderQueue& queue, const ViewInfo& view) const {
    glm::vec2 size = localSize();
    if (size.x <= 0 || size.y <= 0 || color_.a <= 0) return;
    // (u, v) down from the top left corner, the picture's centre at the object's origin.
    glm::mat4 m = glm::scale(glm::mat4(1.0f), glm::vec3(1, -1, 1));
    // With the y flip, a 2 by 1 picture runs from (-1, 0.5) at its top left to (1, -0.5).
    m = glm::translate(m, glm::vec3(-0.5f * size.x, -0.5f * size.y, 0));
    m = transform().localToWorldMatrix() * m;
    glm::vec3 a(m * glm::vec4(0, 0, 0, 1)), b(m * glm::vec4(size, 0, 1));
    // Tested as a sphere around the diagonal's midpoint, with half the diagonal as radius.
    if (!view.Sees((a + b) * 0.5f, glm::length(b - a) * 0.5f)) return;
    queue.panels.push_back({this, m, size, depthBias});
}

}  // namespace engine
