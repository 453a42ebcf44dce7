/*
 * Draws a UI rectangle as a sprite, a nine-part sliced sprite, a partly filled one or a flat
 * colour. Load and the public fields set the look, and SetSprite only stores a name, which
 * sprite() looks up on first use and then caches. Draw takes the laid-out rectangle and alpha from
 * the DrawItem, tints the colour and picks one path, with DrawFilled building its own geometry.
 * Any change of sprite has to go through SetSprite, or the cached pointer stays in use.
 */
#include "platform/ui/Image.h"

#include <SDL.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <numbers>

#include "platform/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiJson.h"
#include "platform/ui/UiSystem.h"

namespace engine {

void Image::Load(const nlohmann::json& p) {
    Graphic::Load(p);
    const auto [sprite, imageType, method, amount, origin, clockwise, aspect, borderMember] =
        FindMembers<8>(p, {"sprite", "imageType", "fillMethod", "fillAmount", "fillOrigin", "fillClockwise",
                           "preserveAspect", "border"});
    if (sprite && sprite->is_string()) {
        const std::string& s = sprite->get_ref<const std::string&>();
        auto slash = s.find('/');
        if (slash == std::string::npos) {
            SetSprite("UI", s);
        } else {
            // Only the first slash splits, so "UI/icons/a" gives group "UI" and name "icons/a".
            SetSprite(std::string_view(s).substr(0, slash), std::string_view(s).substr(slash + 1));
        }
    }
    // An absent or unmatched string leaves the current type as it is; the fill method below works
    // the same way.
    std::string t = imageType ? imageType->get<std::string>() : std::string();
    if (t == "Sliced") type = ImageType::Sliced;
    if (t == "Filled") type = ImageType::Filled;
    std::string m = method ? method->get<std::string>() : std::string();
    if (m == "Vertical") fillMethod = FillMethod::Vertical;
    if (m == "Radial360") fillMethod = FillMethod::Radial360;
    fillAmount = std::clamp(amount ? amount->get<float>() : fillAmount, 0.0f, 1.0f);
    if (origin) fillOrigin = origin->get<decltype(fillOrigin)>();
    if (clockwise) fillClockwise = clockwise->get<bool>();
    if (aspect) preserveAspect = aspect->get<bool>();
    if (borderMember && borderMember->is_array() && borderMember->size() == 4)
        for (int i = 0; i < 4; ++i) border[i] = (*borderMember)[static_cast<std::size_t>(i)].get<float>();
}

void Image::SetSprite(std::string_view group, std::string_view name) {
    group_ = group;
    name_ = name;
    sprite_ = nullptr;
    resolved_ = false;
}

const Sprite* Image::sprite() {
    if (!resolved_) {
        // Set before the lookup, so a name that yields null is remembered too and not searched for
        // on every draw.
        resolved_ = true;
        sprite_ = name_.empty() ? nullptr : Engine::Current().ui().sprites().Get(group_, name_);
    }
    return sprite_;
}

void Image::SetNativeSize() {
    const Sprite* s = sprite();
    auto* rt = gameObject().GetComponent<RectTransform>();
    if (!s || !rt) return;
    // With the anchors at one point their span is zero, so sizeDelta alone is the size.
    rt->anchorMax = rt->anchorMin;
    rt->sizeDelta = {static_cast<float>(s->width), static_cast<float>(s->height)};
}

// Covers the image's own fields that Draw reads. The sprite goes in by group and name, which needs
// no lookup in this const method.
bool Image::AppendLook(LookKey& key) const {
    key.Put(color);
    key.Put(type);
    key.Put(fillMethod);
    key.Put(fillAmount);
    key.Put(fillOrigin);
    key.Put(fillClockwise);
    key.Put(preserveAspect);
    key.Put(border);
    key.PutText(group_);
    key.PutText(name_);
    return true;
}

void Image::Draw(Renderer& r, const DrawItem& item) {
    glm::vec4 c = color;
    c.a *= item.alpha;
    if (c.a <= 0.0f) return;
    const Sprite* s = sprite();
    SDL_Texture* tex = s ? r.Texture(*s) : nullptr;
    UiRect dst = item.rect;
    // Tested before the missing-texture case because DrawFilled copes with a null texture and
    // sprite itself.
    if (type == ImageType::Filled) {
        DrawFilled(r, tex, s, dst, c);
        return;
    }
    // Past this point s is non-null, since a texture is only obtained from a sprite.
    if (!tex) {
        r.FillRect(dst, c);
        return;
    }
    if (type == ImageType::Sliced && border != glm::vec4(0.0f)) {
        DrawSliced(r, tex, *s, dst, c);
        return;
    }
    if (preserveAspect && s->width > 0 && s->height > 0) {
        // The smaller ratio fits both sides: a 200x100 sprite in a 100x100 box gets k = 0.5,
        // becomes 100x50 and is moved down 25 to sit centred.
        float k = std::min(dst.w / static_cast<float>(s->width), dst.h / static_cast<float>(s->height));
        float w = static_cast<float>(s->width) * k, h = static_cast<float>(s->height) * k;
        dst = {dst.x + (dst.w - w) * 0.5f, dst.y + (dst.h - h) * 0.5f, w, h};
    }
    if (item.angle == 0) {
        r.DrawSliced(*s, glm::vec4(0.0f), dst, c);  // scaled once per size
        return;
    }
    r.DrawTexture(tex, {0, 0, static_cast<float>(s->width), static_cast<float>(s->height)}, dst, c,
                  item.angle);
}

void Image::DrawSliced(Renderer& r, SDL_Texture* /*tex*/, const Sprite& s, const UiRect& dst, glm::vec4 c) {
    // composed once per size by the renderer
    r.DrawSliced(s, border, dst, c);
}

void Image::DrawFilled(Renderer& r, SDL_Texture* tex, const Sprite* s, const UiRect& dst, glm::vec4 c) {
    float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0.0f) return;
    float sw = s ? static_cast<float>(s->width) : 1.0f, sh = s ? static_cast<float>(s->height) : 1.0f;
    // Straight fills cut source and destination by the same fraction, so the sprite is uncovered
    // rather than squeezed. At amount 0.25 from the right, a 200 wide box draws its last 50 units,
    // starting at x + 150.
    if (fillMethod != FillMethod::Radial360) {
        UiRect src{0, 0, sw, sh}, d = dst;
        if (fillMethod == FillMethod::Horizontal) {
            src.w = sw * amount;
            d.w = dst.w * amount;
            if (fillOrigin == 1) {
                src.x = sw - src.w;
                d.x = dst.x + dst.w - d.w;
            }
        } else {
            src.h = sh * amount;
            d.h = dst.h * amount;
            if (fillOrigin != 1) {  // from the bottom
                src.y = sh - src.h;
                d.y = dst.y + dst.h - d.h;
            }
        }
        if (tex) {
            r.DrawTexture(tex, src, d, c);
        } else {
            r.FillRect(d, c);
        }
        return;
    }
    // Radial: a fan from the centre, rays projected onto the rectangle's edge.
    static constexpr float kStartDeg[4] = {90.0f, 0.0f, -90.0f, 180.0f};  // y down: bottom, right, top, left
    // With y down, growing angles turn clockwise on screen, hence the positive sweep for
    // fillClockwise.
    float start = kStartDeg[std::clamp(fillOrigin, 0, 3)];
    float sweep = 360.0f * amount * (fillClockwise ? 1.0f : -1.0f);
    // Rays are at most 6 degrees apart: half a circle gives 180 / 6 + 1 = 31 rays. Two or more
    // keep the division by steps - 1 valid.
    int steps = std::max(2, static_cast<int>(std::ceil(std::abs(sweep) / 6.0f)) + 1);
    glm::vec2 center = dst.center();
    std::vector<glm::vec2> rim, uv;
    for (int i = 0; i < steps; ++i) {
        float deg = start + sweep * static_cast<float>(i) / static_cast<float>(steps - 1);
        float rad = deg * std::numbers::pi_v<float> / 180.0f;
        glm::vec2 dir(std::cos(rad), std::sin(rad));
        // Distance along the ray to the left or right edge, and below to the top or bottom one;
        // the nearer is where it leaves the square. A ray parallel to an edge pair gets a huge
        // distance so the other wins. At 45 degrees both are about 0.707, which lands on the
        // corner (1, 1).
        float tx = std::abs(dir.x) > 1e-6f ? 0.5f / std::abs(dir.x) : 1e9f;
        float ty = std::abs(dir.y) > 1e-6f ? 0.5f / std::abs(dir.y) : 1e9f;
        glm::vec2 unit = glm::vec2(0.5f) + dir * std::min(tx, ty);  // on the unit square's edge
        rim.push_back({dst.x + unit.x * dst.w, dst.y + unit.y * dst.h});
        // The same unit point serves as texture coordinate, so the picture stays in place while
        // the fan opens.
        uv.push_back(unit);
    }
    r.DrawFan(tex, center, glm::vec2(0.5f), rim, uv, c);
}

}  // namespace engine
