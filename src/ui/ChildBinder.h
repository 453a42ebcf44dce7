#pragma once

#include <string>
#include <string_view>

#include "platform/core/TypeName.h"
#include "platform/scene/GameObject.h"

namespace engine {
class Text;
}  // namespace engine

class BaseWindow;

// A window's children below one of its objects, found by path as the window and its panels bind
// them. A child that is missing, or lacks the control asked for, is logged by the window once,
// with the path from the window, instead of leaving a dead control silently; the lookup gives
// nullptr then. Below a missing object nothing more is logged: its own line said it.
class ChildBinder {
public:
    ChildBinder(BaseWindow& window, engine::GameObject* root, std::string prefix);

    engine::GameObject* root() const { return root_; }

    template <class T>
    T* Bind(std::string_view path) const {
        engine::GameObject* child = BindChild(path);
        if (!child) return nullptr;
        T* control = child->GetComponent<T>();
        if (!control) Report(path, engine::TypeName<T>());
        return control;
    }
    engine::GameObject* BindChild(std::string_view path) const;
    // The text at `path` or, for a ribbon holding its text, the first text below it.
    engine::Text* BindText(std::string_view path) const;
    // The binder for the child at `path`, for a panel that binds its own children.
    ChildBinder Under(std::string_view path) const;
    // The binder for `copy`, a copy of the child at `path` (a list's row made from a template kept
    // there): its lines name the template's path, once for all rows.
    ChildBinder At(engine::GameObject* copy, std::string_view path) const;

private:
    void Report(std::string_view path, std::string_view control) const;

    BaseWindow* window_;
    engine::GameObject* root_;
    std::string prefix_;  // the root's path from the window, with its trailing slash
};
