/*
 * Turns pointer events into a pressed tint and listener calls. Pointer down tints and a click runs
 * the listeners, each only if the button is interactable at that moment. Pointer up and disabling
 * restore the colour unconditionally, so a button switched off during a press doesn't stay dark.
 */
#include "platform/ui/Button.h"

#include <nlohmann/json.hpp>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiJson.h"

namespace engine {

void Button::Load(const nlohmann::json& p) {
    interactable = p.value("interactable", interactable);
    if (p.contains("pressedColor")) pressedColor = ParseColor(p["pressedColor"], pressedColor);
}

void Button::OnDisable() {
    SetPressedLook(false);
}

int Button::AddListener(Listener listener) {
    // Ids count up and aren't reused after a removal, so removing an old id twice does no harm to
    // newer listeners.
    int id = nextId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void Button::RemoveListener(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void Button::RemoveAllListeners() {
    listeners_.clear();
}

bool Button::IsInteractable() const {
    if (!interactable) return false;
    // Starts at the button's own object; a disabled group has no say.
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        if (auto* g = o->GetComponent<CanvasGroup>(); g && g->enabled() && !g->interactable) return false;
    return true;
}

void Button::Click() {
    auto copy = listeners_;
    for (auto& [id, fn] : copy)
        if (fn) RunGuarded(gameObject().scene().faults(), *this, "Button listener", fn);
}

void Button::SetPressedLook(bool on) {
    // Without this a second press would save the tinted colour as the normal one.
    if (on == pressed_) return;
    pressed_ = on;
    if (on) {
        tinted_ = gameObject().GetComponent<Graphic>();
        // pressed_ stays true without a graphic; the release then finds tinted_ null and restores
        // nothing.
        if (!tinted_) return;
        normalColor_ = tinted_->color;
        tinted_->color = normalColor_ * pressedColor;
    } else if (tinted_) {
        tinted_->color = normalColor_;
        tinted_ = nullptr;
    }
}

void Button::OnPointerDown(const PointerEvent&) {
    if (IsInteractable()) SetPressedLook(true);
}

void Button::OnPointerUp(const PointerEvent&) {
    SetPressedLook(false);
}

void Button::OnPointerClick(const PointerEvent&) {
    if (IsInteractable() && isActiveAndEnabled()) Click();
}

}  // namespace engine
