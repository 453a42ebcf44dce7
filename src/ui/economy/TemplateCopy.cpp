/*
 * Walks a window's JSON template down a slash-separated path of child names and instantiates the
 * node it ends on, logging an error when a step finds no match.
 */
#include "ui/economy/TemplateCopy.h"

#include <nlohmann/json.hpp>

#include <string>

#include "platform/Engine.h"
#include "platform/log/Log.h"
#include "refdata/LocalAssetMgr.h"

engine::GameObject* CopyWindowChild(std::string_view windowName, std::string_view path,
                                    engine::GameObject* parent) {
    const nlohmann::json* node = LocalAssetMgr::Instance().Load_UI(windowName);
    std::string_view rest = path;
    // An empty path skips the loop and copies the template's root.
    while (node && !rest.empty()) {
        std::size_t slash = rest.find('/');
        std::string_view step = rest.substr(0, slash);
        // For "BG/item/icon" the first pass takes "BG" and leaves "item/icon"; the last name has
        // no slash and leaves nothing, which ends the loop.
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
        const nlohmann::json* next = nullptr;
        auto children = node->find("children");
        if (children != node->end() && children->is_array())
            for (const auto& c : *children)
                if (c.is_object() && c.value("name", std::string()) == step) {
                    // The first child of that name wins when siblings share it.
                    next = &c;
                    break;
                }
        node = next;
    }
    if (!node) {
        engine::Log::Error("Win_" + std::string(windowName) + " has no child " + std::string(path) +
                           " to copy");
        return nullptr;
    }
    return engine::Engine::Current().templates().Instantiate(*node, node->value("name", std::string()),
                                                             parent);
}
