/*
 * Draws a string inside a rectangle, aligned on both axes and shrunk or cut when too big. Draw
 * converts canvas units to pixels with the renderer's unit scale, lets FitPixelSize choose a size
 * unless overflow is set, then renders and places the result. Measurements and position are in
 * pixels, while the clip stays in canvas units.
 */
#include "platform/ui/Text.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "platform/render/Renderer.h"

namespace engine {

namespace {
// Same order as TextAnchor, because Load casts the index to the enum.
constexpr const char* kAnchorNames[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                        "MiddleLeft", "MiddleCenter", "MiddleRight",
                                        "LowerLeft",  "LowerCenter",  "LowerRight"};
}

void Text::Load(const nlohmann::json& p) {
    Graphic::Load(p);
    if (p.contains("text") && p["text"].is_string()) text = p["text"].get<std::string>();
    fontSize = p.value("fontSize", fontSize);
    bold = p.value("bold", bold);
    wrap = p.value("wrap", wrap);
    overflow = p.value("overflow", overflow);
    std::string a = p.value("alignment", std::string());
    for (int i = 0; i < 9; ++i)
        if (a == kAnchorNames[i]) alignment = static_cast<TextAnchor>(i);
    // Texts do not take the pointer unless a template asks.
    raycastTarget = p.value("raycastTarget", false);
}

bool Text::AppendLook(LookKey& key) const {
    key.Put(color);
    key.PutText(text);
    key.Put(fontSize);
    key.Put(alignment);
    key.Put(bold);
    key.Put(wrap);
    key.Put(overflow);
    return true;
}

// Tries sizes downwards by rendering each one. For px 40 the floor is 28 and the sizes are 40, 36,
// 33, 30, 28; truncation makes every step smaller, so the loop ends.
int Text::FitPixelSize(TextRenderer& tr, const std::string& value, int px, bool bold, int wrapWidth, float w,
                       float h, TextAlign align) {
    const int smallest = std::max(1, static_cast<int>(std::lround(static_cast<float>(px) * kMinShrink)));
    for (int size = px;; size = std::max(smallest, static_cast<int>(static_cast<float>(size) * 0.92f))) {
        const auto* r = tr.Render(value, size, bold, wrapWidth, align);
        // The floor is returned without a fit check; Draw's clip cuts what sticks out.
        if (!r || size <= smallest) return size;
        // A pixel or two of slack keeps rounding from shrinking a text that fits.
        if (static_cast<float>(r->width) <= std::ceil(w) + 1.0f &&
            static_cast<float>(r->height) <= std::ceil(h) + 2.0f)
            return size;
    }
}

void Text::Draw(Renderer& r, const DrawItem& item) {
    if (text.empty()) return;
    glm::vec4 c = color;
    c.a *= item.alpha;
    if (c.a <= 0.0f) return;
    float s = r.unitScale();
    int px = static_cast<int>(std::lround(static_cast<float>(fontSize) * item.scale * s));
    if (px < 1) return;
    // The enum runs row by row, three to a row: MiddleRight is 5, so column 2, row 1.
    int col = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
    TextAlign align = col == 0 ? TextAlign::Left : col == 1 ? TextAlign::Center : TextAlign::Right;
    // Zero is passed for no wrapping, so a very narrow box is held at 1.
    int wrapWidth = wrap ? std::max(1, static_cast<int>(std::floor(item.rect.w * s))) : 0;
    float x0 = item.rect.x * s, y0 = item.rect.y * s, w = item.rect.w * s, h = item.rect.h * s;
    if (!overflow) px = FitPixelSize(r.text(), text, px, bold, wrapWidth, w, h, align);
    const auto* rendered = r.text().Render(text, px, bold, wrapWidth, align);
    if (!rendered) return;
    // Centring halves the spare width: 120 in a box of 200 starts 40 in. A wider text sticks out
    // evenly on both sides.
    float x = col == 0   ? x0
              : col == 1 ? x0 + (w - static_cast<float>(rendered->width)) * 0.5f
                         : x0 + w - static_cast<float>(rendered->width);
    float y = row == 0   ? y0
              : row == 1 ? y0 + (h - static_cast<float>(rendered->height)) * 0.5f
                         : y0 + h - static_cast<float>(rendered->height);
    if (!overflow) {
        UiRect clip = item.clipped ? item.clip.Intersect(item.rect) : item.rect;
        // a little room for descenders of the last line
        clip.y -= 4;
        clip.h += 8;
        r.SetClip(&clip);
    }
    r.DrawTexturePixels(rendered->texture, rendered->width, rendered->height, {x, y}, c);
    // Puts back the clip the item came with, or none, so the narrower one does not affect later
    // drawing.
    if (!overflow) r.SetClip(item.clipped ? &item.clip : nullptr);
}

}  // namespace engine
