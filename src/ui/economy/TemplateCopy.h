#pragma once

#include <string_view>

namespace engine {
class GameObject;
}

// A fresh copy of the object at `path` inside the window template "ui/Win_<windowName>" (as the
// template describes it, not as it is now), made under `parent`; nothing when either is missing.
engine::GameObject* CopyWindowChild(std::string_view windowName, std::string_view path,
                                    engine::GameObject* parent);
