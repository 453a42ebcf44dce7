#pragma once

#include <glm/glm.hpp>

#include <string>
#include <string_view>

#include "platform/render3d/Color.h"
#include "platform/render3d/RenderQueue.h"

namespace engine {

struct Sprite;

// A flat picture standing in the scene: a sprite of "Atlas/<group>/<name>" in the object's xy
// plane, centred on its origin, readable from -z (like a quad), `pixelsPerUnit` sprite pixels to
// a world unit, tinted by its colour. It is drawn as one piece of the painter's order.
// Template: { "type": "SpriteRenderer", "sprite": "UI/coin_02", "color": "#FFFFFF",
//             "pixelsPerUnit": 100, "depthBias": 0 }
class SpriteRenderer : public Renderer3D, public Tintable {
public:
    void Load(const nlohmann::json& props) override;
    void Collect(RenderQueue& queue, const ViewInfo& view) const override;

    // The sprite by group and name (loaded once by the UI's sprite store); a missing one draws
    // nothing and says so once in the log.
    void SetSprite(std::string_view group, std::string_view name);
    const Sprite* sprite() const { return sprite_; }
    const std::string& spriteGroup() const { return group_; }
    const std::string& spriteName() const { return name_; }
    // The picture's size in local units; zero without a sprite.
    glm::vec2 localSize() const;

    glm::vec4 color() const override { return color_; }
    void SetColor(const glm::vec4& color) override { color_ = color; }

    float pixelsPerUnit = 100.0f;
    float depthBias = 0;

private:
    std::string group_, name_;
    const Sprite* sprite_ = nullptr;
    glm::vec4 color_{1.0f};
};

}  // namespace engine
