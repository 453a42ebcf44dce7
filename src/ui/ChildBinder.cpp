/*
 * Lookups run from root_, while prefix_ holds the way from the window to that root, so a report
 * made deep in a panel still names the full path. Under a null root every lookup quietly gives
 * nullptr.
 */
#include "ui/ChildBinder.h"

#include "platform/ui/Text.h"
#include "ui/BaseWindow.h"

ChildBinder::ChildBinder(BaseWindow& window, engine::GameObject* root, std::string prefix)
    : window_(&window), root_(root), prefix_(std::move(prefix)) {}

engine::GameObject* ChildBinder::BindChild(std::string_view path) const {
    if (!root_) return nullptr;
    engine::GameObject* child = root_->Find(path);
    if (!child) Report(path, {});
    return child;
}

engine::Text* ChildBinder::BindText(std::string_view path) const {
    engine::GameObject* child = BindChild(path);
    if (!child) return nullptr;
    auto* text = child->GetComponentInChildren<engine::Text>(true);
    if (!text) Report(path, engine::TypeName<engine::Text>());
    return text;
}

ChildBinder ChildBinder::Under(std::string_view path) const {
    // With prefix "Root/" and path "BG" the new prefix is "Root/BG/". BindChild reports a missing
    // child here, and the new binder then has a null root.
    return ChildBinder(*window_, BindChild(path), prefix_ + std::string(path) + "/");
}

ChildBinder ChildBinder::At(engine::GameObject* copy, std::string_view path) const {
    return ChildBinder(*window_, copy, prefix_ + std::string(path) + "/");
}

void ChildBinder::Report(std::string_view path, std::string_view control) const {
    window_->ReportUnbound(prefix_ + std::string(path), control);
}
