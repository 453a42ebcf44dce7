#pragma once

namespace engine {
class GameObject;
}

// A fresh copy of an object of a window, made from the window's template ("ui/Win_<Name>"), as
// the object's next sibling under the same parent: rows and buttons kept hidden in a template
// as the model of the ones made at run time. Nothing (and an error line) when the object is not
// in its window's template.
engine::GameObject* CopyFromWindowTemplate(const engine::GameObject& original);
