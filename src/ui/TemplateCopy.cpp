/*
 * Rebuilds one object of a window from the window's JSON template instead of cloning the live
 * object, so run-time changes to the original are not carried over. It climbs from the object to
 * the "Win_" ancestor noting names, then walks the same names down the template.
 */
#include "ui/TemplateCopy.h"

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

engine::GameObject* CopyFromWindowTemplate(const engine::GameObject& original) {
    std::vector<std::string> path;
    const engine::Transform* t = &original.transform();
    while (t->parent() && t->gameObject().name().rfind("Win_", 0) != 0) {
        path.push_back(t->gameObject().name());
        t = t->parent();
    }
    const std::string& root = t->gameObject().name();
    // An empty path means the original is the window itself, which is refused too.
    if (root.rfind("Win_", 0) != 0 || path.empty()) {
        engine::Log::Error("No window template holds " + original.name());
        return nullptr;
    }
    auto& templates = engine::Engine::Current().templates();
    const nlohmann::json* node = templates.Get("ui/" + root);
    // Names were gathered from the leaf up, so they are read backwards: for Win_A/Root/row the
    // path is {row, Root}, and Root is looked up first.
    for (auto step = path.rbegin(); node && step != path.rend(); ++step) {
        const nlohmann::json* next = nullptr;
        if (node->contains("children") && (*node)["children"].is_array())
            for (const auto& child : (*node)["children"])
                if (child.value("name", "") == *step) {
                    // Among siblings of the same name the first one wins.
                    next = &child;
                    break;
                }
        node = next;
    }
    if (!node) {
        engine::Log::Error("Template ui/" + root + " has no " + original.name());
        return nullptr;
    }
    engine::GameObject* parent =
        original.transform().parent() ? &original.transform().parent()->gameObject() : nullptr;
    return templates.Instantiate(*node, original.name(), parent);
}
