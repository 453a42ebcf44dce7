#pragma once

#include <glm/glm.hpp>

#include <functional>
#include <utility>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/ui/PointerHandler.h"

namespace engine {

class Graphic;

// A clickable element. While pressed its graphic is tinted darker; a click (press and release
// over it, no drag in between) calls the listeners in the order they were added.
//   { "type": "Button", "interactable": true, "pressedColor": "#C8C8C8" }
class Button final : public Component, public PointerHandler {
public:
    using Listener = std::function<void()>;

    void Load(const nlohmann::json& props) override;
    void OnDisable() override;

    // Returns the id that removes it.
    int AddListener(Listener listener);
    void RemoveListener(int id);
    void RemoveAllListeners();
    std::size_t listenerCount() const { return listeners_.size(); }

    // Its own flag and every canvas group above it.
    bool IsInteractable() const;
    // What a click does (listeners run on a copy, so they may add or remove listeners).
    void Click();

    bool WantsClick() const override { return true; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnPointerClick(const PointerEvent& e) override;

    bool interactable = true;
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    bool pressed() const { return pressed_; }

private:
    void SetPressedLook(bool on);
    std::vector<std::pair<int, Listener>> listeners_;
    int nextId_ = 1;
    bool pressed_ = false;
    Graphic* tinted_ = nullptr;
    glm::vec4 normalColor_{1.0f};
};

}  // namespace engine
