/*
 * Reads a text's settings from JSON and puts the text, with its world matrix, into the render
 * queue.
 */
#include "platform/render3d/Text3D.h"

#include <nlohmann/json.hpp>

#include "platform/scene/GameObject.h"

namespace engine {

void Text3D::Load(const nlohmann::json& props) {
    text_ = props.value("text", text_);
    fontSize = props.value("fontSize", fontSize);
    color_ = ReadColor(props, "color", color_);
    std::string a = props.value("alignment", "center");
    // A missing or unknown alignment centres; a missing text or size keeps its present value.
    alignment = a == "left" ? Alignment::Left : a == "right" ? Alignment::Right : Alignment::Center;
}

void Text3D::Collect(RenderQueue& queue, const ViewInfo& /*view*/) const {
    if (text_.empty() || color_.a <= 0) return;
    queue.texts.push_back({this, transform().localToWorldMatrix(), 0});
}

}  // namespace engine
