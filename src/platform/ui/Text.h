#pragma once

#include <string>

#include "platform/render/TextRenderer.h"
#include "platform/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// A text in the element's rectangle, drawn through SDL_ttf at the screen's pixel size.
//   { "type": "Text", "text": "...", "fontSize": 48, "color": "#3B2A1A", "alignment": "MiddleCenter",
//     "bold": false, "wrap": true, "overflow": false }
// `wrap` breaks lines at the rectangle's width; without `overflow` a text too big for its rectangle
// (a long translation) is drawn smaller, down to kMinShrink of its size, and what still does not
// fit is cut.
class Text final : public Graphic {
public:
    void Load(const nlohmann::json& props) override;
    void Draw(Renderer& renderer, const DrawItem& item) override;
    bool AppendLook(LookKey& key) const override;

    void SetText(std::string value) { text = std::move(value); }

    static constexpr float kMinShrink = 0.7f;
    // The pixel size the text is drawn at in a w x h pixel box: `px`, or smaller while it does not fit.
    static int FitPixelSize(TextRenderer& renderer, const std::string& value, int px, bool bold,
                            int wrapWidth, float w, float h, TextAlign align);

    std::string text;
    int fontSize = 40;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    bool wrap = true;
    bool overflow = false;
};

}  // namespace engine
