/*
 * Moves a content rectangle under a viewport by dragging, by inertia or by normalized position.
 * Drags and coasting both go through MoveBy, which clamps the result, while Update coasts only
 * when no drag is on. Awake finds the content, and without it nothing moves.
 */
#include "platform/ui/ScrollRect.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "platform/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace engine {

void ScrollRect::Load(const nlohmann::json& p) {
    contentPath = p.value("content", contentPath);
    horizontal = p.value("horizontal", horizontal);
    vertical = p.value("vertical", vertical);
    inertia = p.value("inertia", inertia);
    decelerationRate = p.value("decelerationRate", decelerationRate);
}

void ScrollRect::Awake() {
    if (GameObject* c = gameObject().Find(contentPath)) content_ = c->GetComponent<RectTransform>();
}

glm::vec2 ScrollRect::scrollRange() const {
    auto* view = gameObject().GetComponent<RectTransform>();
    if (!content_ || !view) return glm::vec2(0.0f);
    // Sizes come from the last layout, so a content size changed since then counts only after the
    // next one.
    return glm::max(content_->frame().size - view->frame().size, glm::vec2(0.0f));
}

// Content is anchored at the viewport's top left: x runs from 0 to -range.x, y from 0 to -range.y.
glm::vec2 ScrollRect::normalizedPosition() const {
    if (!content_) return glm::vec2(0.0f);
    glm::vec2 range = scrollRange(), p = content_->anchoredPosition();
    float nx = range.x > 0 ? -p.x / range.x : 0.0f;
    // Vertical runs the other way from the position: with range 600, y = -150 gives 0.75. Content
    // that fits reports 1, the top.
    float ny = range.y > 0 ? 1.0f + p.y / range.y : 1.0f;
    return {std::clamp(nx, 0.0f, 1.0f), std::clamp(ny, 0.0f, 1.0f)};
}

void ScrollRect::SetNormalizedPosition(glm::vec2 n) {
    if (!content_) return;
    glm::vec2 range = scrollRange(), p = content_->anchoredPosition();
    if (horizontal) p.x = -std::clamp(n.x, 0.0f, 1.0f) * range.x;
    if (vertical) p.y = -(1.0f - std::clamp(n.y, 0.0f, 1.0f)) * range.y;
    content_->SetAnchoredPosition(p);
    // Otherwise leftover inertia would carry the content away from the place just set.
    StopMovement();
}

void ScrollRect::MoveBy(glm::vec2 delta) {
    if (!content_) return;
    glm::vec2 p = content_->anchoredPosition();
    if (horizontal) p.x += delta.x;
    if (vertical) p.y += delta.y;
    content_->SetAnchoredPosition(p);
    Clamp();
}

void ScrollRect::Clamp() {
    glm::vec2 range = scrollRange(), p = content_->anchoredPosition();
    glm::vec2 c = glm::clamp(p, -range, glm::vec2(0.0f));
    // Reaching a limit stops only that axis; the other coasts on.
    if (c.x != p.x) velocity_.x = 0;
    if (c.y != p.y) velocity_.y = 0;
    content_->SetAnchoredPosition(c);
}

void ScrollRect::OnBeginDrag(const PointerEvent&) {
    dragging_ = true;
    velocity_ = glm::vec2(0.0f);
    lastDragTime_ = Engine::Current().time().unscaledTime();
}

void ScrollRect::OnDrag(const PointerEvent& e) {
    MoveBy(e.delta);
    double now = Engine::Current().time().unscaledTime();
    // At least 1/60 s, so events in quick succession do not give a huge speed: a delta of 10
    // counts as 600 units per second at most.
    float dt = static_cast<float>(std::max(now - lastDragTime_, 1.0 / 60.0));
    lastDragTime_ = now;
    glm::vec2 v = e.delta / dt;
    // Averaging with the previous value smooths uneven events: from rest, 600 gives 300.
    velocity_ = glm::mix(velocity_, v, 0.5f);
}

void ScrollRect::OnEndDrag(const PointerEvent&) {
    dragging_ = false;
}

void ScrollRect::Update() {
    if (dragging_ || !inertia || !content_) return;
    if (glm::length(velocity_) < 1.0f) {
        velocity_ = glm::vec2(0.0f);
        return;
    }
    float dt = Engine::Current().time().unscaledDeltaTime();
    MoveBy(velocity_ * dt);
    // The rate is the share of speed left after one second, whatever the frame rate: at 0.135,
    // 1000 falls to about 135.
    velocity_ *= std::pow(decelerationRate, dt);
}

}  // namespace engine
