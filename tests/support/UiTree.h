#pragma once

#include <nlohmann/json.hpp>

#include <string>

#include "platform/Engine.h"
#include "platform/scene/GameObject.h"

// Builds a UI tree from its JSON description (the template format), as a root object.
inline engine::GameObject* BuildUi(const nlohmann::json& tree, engine::GameObject* parent = nullptr) {
    return engine::Engine::Current().templates().Instantiate(tree, tree.value("name", std::string("UI")),
                                                             parent);
}

// A rect transform's JSON with a fixed anchor, pivot, anchored position and size.
inline nlohmann::json Rect(glm::vec2 anchor, glm::vec2 pivot, glm::vec2 pos, glm::vec2 size) {
    return {{"type", "RectTransform"},
            {"anchor", {anchor.x, anchor.y}},
            {"pivot", {pivot.x, pivot.y}},
            {"pos", {pos.x, pos.y}},
            {"size", {size.x, size.y}}};
}
