#pragma once

#include <glm/glm.hpp>

#include <string>
#include <string_view>

#include "platform/ui/Graphic.h"

struct SDL_Texture;

namespace engine {

struct Sprite;

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

// A sprite (or, without one, a plain quad) in the element's rectangle, tinted by its colour.
//   { "type": "Image", "sprite": "UI/panel", "color": "#FFFFFF", "imageType": "Sliced",
//     "border": [l, t, r, b], "fillMethod": "Radial360", "fillAmount": 0.5, "fillOrigin": 2,
//     "fillClockwise": true, "preserveAspect": false }
// Sliced sprites keep their borders (sprite pixels = canvas units). Fill origins: horizontal
// 0 left, 1 right; vertical 0 bottom, 1 top; radial 0 bottom, 1 right, 2 top, 3 left.
class Image : public Graphic {
public:
    void Load(const nlohmann::json& props) override;
    void Draw(Renderer& renderer, const DrawItem& item) override;
    bool AppendLook(LookKey& key) const override;

    // "Group/name"; empty for a plain quad.
    void SetSprite(std::string_view group, std::string_view name);
    const std::string& spriteGroup() const { return group_; }
    const std::string& spriteName() const { return name_; }
    const Sprite* sprite();
    // The rect transform takes the sprite's size.
    void SetNativeSize();

    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
    glm::vec4 border{0.0f};

private:
    void DrawSliced(Renderer& r, SDL_Texture* tex, const Sprite& s, const UiRect& dst, glm::vec4 color);
    void DrawFilled(Renderer& r, SDL_Texture* tex, const Sprite* s, const UiRect& dst, glm::vec4 color);

    std::string group_;
    std::string name_;
    const Sprite* sprite_ = nullptr;
    bool resolved_ = false;
};

}  // namespace engine
