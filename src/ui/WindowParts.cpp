/*
 * Small helpers for window code: copying a node out of a template's JSON into a live object,
 * finding a text, locating an object on the canvas and formatting a number. CopyTemplateChild
 * works on the JSON data, whereas TextAt and CanvasPointOf work on live objects. Failed lookups
 * give null or the zero point, so callers must check.
 */
#include "ui/WindowParts.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>

#include "platform/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace WindowParts {

namespace {
// Takes one name per level: "Root/List" looks for "Root" among the root's children, then for
// "List" among that child's. The first child with the name wins and later namesakes are not tried.
// An empty path gives the root itself.
const nlohmann::json* FindChild(const nlohmann::json& root, std::string_view path) {
    const nlohmann::json* cur = &root;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view step = path.substr(0, slash);
        // On the last step slash is npos, and npos + 1 would wrap to 0 and leave the same step in
        // the path; the test empties it and ends the loop.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const nlohmann::json* next = nullptr;
        if (auto it = cur->find("children"); it != cur->end() && it->is_array())
            for (const auto& child : *it)
                if (child.is_object() && child.value("name", "") == step) {
                    next = &child;
                    break;
                }
        if (!next) return nullptr;
        cur = next;
    }
    return cur;
}
}  // namespace

engine::GameObject* CopyTemplateChild(std::string_view templatePath, std::string_view childPath,
                                      engine::GameObject* parent, std::string name) {
    auto& templates = engine::Engine::Current().templates();
    const nlohmann::json* tree = templates.Get(templatePath);
    const nlohmann::json* node = tree ? FindChild(*tree, childPath) : nullptr;
    if (!node) {
        engine::Log::Error("No template child " + std::string(childPath) + " in " +
                           std::string(templatePath));
        return nullptr;
    }
    // The template's tree is const and serves later copies too, so the flag is changed on a copy.
    nlohmann::json copy = *node;
    // The kept template may be hidden in the window's tree; the copy is shown by its view.
    copy["active"] = true;
    return templates.Instantiate(copy, std::move(name), parent);
}

engine::Text* TextAt(const engine::GameObject* root, std::string_view path) {
    engine::GameObject* go = root ? root->Find(path) : nullptr;
    return go ? go->GetComponentInChildren<engine::Text>(true) : nullptr;
}

glm::vec3 CanvasPointOf(const engine::GameObject* go) {
    if (!go || !engine::Engine::HasCurrent()) return glm::vec3(0.0f);
    auto rect = engine::Engine::Current().ui().RectOf(*go);
    if (!rect) return glm::vec3(0.0f);
    // A rectangle at (100, 40) of size 60 by 20 gives (130, 50, 0).
    return {rect->x + rect->w * 0.5f, rect->y + rect->h * 0.5f, 0.0f};
}

// Large values switch to exponent form: 12345678 becomes "1.234568e+07". Negative zero is written
// as "0".
std::string GeneralNumber(float value) {
    if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
    std::string text = fmt::format("{:.7g}", value);
    return text == "-0" ? "0" : text;
}

}  // namespace WindowParts
