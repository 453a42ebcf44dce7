#pragma once

#include <string>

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
// `wrap` breaks lines at the rectangle's width; without `overflow` lines past its height are cut.
class Text : public Graphic {
public:
    void Load(const nlohmann::json& props) override;
    void Draw(Renderer& renderer, const DrawItem& item) override;
    bool AppendLook(LookKey& key) const override;

    void SetText(std::string value) { text = std::move(value); }

    std::string text;
    int fontSize = 40;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    bool wrap = true;
    bool overflow = false;
};

}  // namespace engine
