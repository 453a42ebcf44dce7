#pragma once

#include <glm/vec3.hpp>

#include <string>
#include <string_view>

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// What windows build their lists and effects from.
namespace WindowParts {
// A fresh copy of the child at `childPath` of the template `templatePath` (a card or row template
// kept hidden in a window), made under `parent` and named `name`. Nothing (and an error) when the
// template has no such child.
engine::GameObject* CopyTemplateChild(std::string_view templatePath, std::string_view childPath,
                                      engine::GameObject* parent, std::string name);
// The text of the object at `path`, or the first text below it (a title ribbon holds its text).
engine::Text* TextAt(const engine::GameObject* root, std::string_view path);
// The canvas point at the centre of the object's rectangle (z 0): where coin bursts start.
glm::vec3 CanvasPointOf(const engine::GameObject* go);
// A single-precision number as the game writes factors and skill values: up to seven significant
// digits, no trailing zeros ("30", "1.5", "-4").
std::string GeneralNumber(float value);
}  // namespace WindowParts
