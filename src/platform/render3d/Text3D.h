#pragma once

#include <glm/glm.hpp>

#include <string>

#include "platform/render3d/Color.h"
#include "platform/render3d/RenderQueue.h"

namespace engine {

// Text standing in the scene (the earnings pop-up). It holds the data only; the scene renderer
// hands it with its placement to a text drawer (the UI's text cache) in painter's order.
// Local units: one line is `fontSize` world units tall, the text lies in the object's xy plane,
// readable from -z (like a quad), anchored by `alignment` ("left", "center", "right").
// Template: { "type": "Text3D", "text": "+12", "fontSize": 0.5, "color": "#FFFFFF",
//             "alignment": "center" }
class Text3D : public Renderer3D, public Tintable {
public:
    enum class Alignment { Left, Center, Right };

    void Load(const nlohmann::json& props) override;
    void Collect(RenderQueue& queue, const ViewInfo& view) const override;

    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    glm::vec4 color() const override { return color_; }
    void SetColor(const glm::vec4& color) override { color_ = color; }

    float fontSize = 0.5f;
    Alignment alignment = Alignment::Center;

private:
    std::string text_;
    glm::vec4 color_{1.0f};
};

}  // namespace engine
