/*
 * Turns anchors, pivot, size and the transform's local position and scale into a frame on the
 * canvas. Compute works from the parent's frame passed in, so parents have to be computed before
 * their children. It stores nothing; SetLaidOut keeps a result.
 */
#include "platform/ui/RectTransform.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/UiJson.h"

namespace engine {

UiRect RectTransform::Frame::rect() const {
    glm::vec2 a = origin, b = origin + size * scale;
    // A negative scale puts the far corner before the origin: origin 100, size 50, scale -1 gives
    // x 50, width 50.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

void RectTransform::Load(const nlohmann::json& p) {
    if (!p.is_object()) (void)p.value("stretch", false);  // refused as value() refuses it
    const auto [stretch, min, max, anchor, pivotMember, size, pos] =
        FindMembers<7>(p, {"stretch", "anchorMin", "anchorMax", "anchor", "pivot", "size", "pos"});
    // Stretch first: a size next to it is the margin, whatever the key order.
    if (stretch && stretch->get<bool>()) SetStretch();
    if (min) anchorMin = ParseVec2(*min, anchorMin);
    if (max) anchorMax = ParseVec2(*max, anchorMax);
    // Read after the pair, so a single anchor overrides both.
    if (anchor) anchorMin = anchorMax = ParseVec2(*anchor, anchorMin);
    if (pivotMember) pivot = ParseVec2(*pivotMember, pivot);
    if (size) sizeDelta = ParseVec2(*size, sizeDelta);
    if (pos) SetAnchoredPosition(ParseVec2(*pos, anchoredPosition()));
}

glm::vec2 RectTransform::anchoredPosition() const {
    glm::vec3 p = transform().localPosition();
    return {p.x, p.y};
}

void RectTransform::SetAnchoredPosition(glm::vec2 p) {
    glm::vec3 l = transform().localPosition();
    transform().SetLocalPosition({p.x, p.y, l.z});
}

void RectTransform::SetFixed(glm::vec2 anchor, glm::vec2 size) {
    anchorMin = anchorMax = anchor;
    sizeDelta = size;
}

void RectTransform::SetStretch() {
    anchorMin = glm::vec2(0.0f);
    anchorMax = glm::vec2(1.0f);
    sizeDelta = glm::vec2(0.0f);
}

RectTransform::Frame RectTransform::Compute(const Frame& parent) const {
    glm::vec2 a0 = anchorMin * parent.size, a1 = anchorMax * parent.size;
    Frame f;
    // Size stays unscaled: a 400 wide parent, anchors 0 to 1 and sizeDelta -20 give 380.
    f.size = (a1 - a0) + sizeDelta;
    glm::vec2 pivotPos = a0 + (a1 - a0) * pivot + anchoredPosition();
    glm::vec3 ls = transform().localScale();
    glm::vec2 s(ls.x, ls.y);
    // Backing off by the scaled pivot offset keeps the pivot point still when the scale changes.
    glm::vec2 localOrigin = pivotPos - s * pivot * f.size;
    f.origin = parent.origin + parent.scale * localOrigin;
    f.scale = parent.scale * s;
    return f;
}

}  // namespace engine
