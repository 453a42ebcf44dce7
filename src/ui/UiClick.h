#pragma once

#include <functional>
#include <string_view>

namespace engine {
class Button;
}

// Every button of the game sounds the same: the click effect, then the action.
inline constexpr std::string_view kClickSound = "click";

// A click listener that plays the click sound first; the id removes it (0 without a button).
int AddClickListener(engine::Button* button, std::function<void()> action);
