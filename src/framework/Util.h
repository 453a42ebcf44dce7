#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/GameObject.h"

namespace engine {
class Button;
class Graphic;
class Image;
class SpriteRenderer;
class Text;
}  // namespace engine

// Static helpers for scene objects. Every operation does nothing when its object is missing.
class Util {
public:
    template <class T>
    static T* GetChildControl(const engine::GameObject* root, std::string_view path) {
        if (!root) return nullptr;
        engine::GameObject* child = root->Find(path);
        return child ? child->GetComponent<T>() : nullptr;
    }

    template <class T>
    static T* AddMissingComponent(engine::GameObject* go) {
        if (!go) return nullptr;
        if (T* c = go->GetComponent<T>()) return c;
        return go->AddComponent<T>();
    }
    template <class T>
    static T* AddMissingComponent(engine::Component* component) {
        return component ? AddMissingComponent<T>(&component->gameObject()) : nullptr;
    }

    static void SetExpandActive(engine::GameObject* go, bool isActive) {
        if (go && go->activeSelf() != isActive) go->SetActive(isActive);
    }

    static void SetPosX(engine::GameObject* go, float v);
    static void SetPosY(engine::GameObject* go, float v);
    static void SetPosZ(engine::GameObject* go, float v);
    static void SetRotX(engine::GameObject* go, float v);
    static void SetRotY(engine::GameObject* go, float v);
    static void SetRotZ(engine::GameObject* go, float v);
    static void SetScale(engine::GameObject* go, float v);

    // `str` with {0}, {1} ... replaced by `objs`; a malformed format is shown as it is, with an error.
    static void SetTextFormat(engine::Text* text, std::string_view str,
                              const std::vector<std::string>& objs = {});
    // The number in its shortest form ("1.5", "3", "0.1").
    static void SetText(engine::Text* text, float value);
    // "2024-3-7": year, month, day without leading zeros.
    static void SetText(engine::Text* text, std::chrono::year_month_day date);
    // The sprite "Atlas/<atlasName>/<spriteName>"; with `setNative` the image takes its size.
    static void SetSprite(engine::Image* image, std::string_view spriteName, std::string_view atlasName,
                          bool setNative = false);
    // The same for a picture standing in the scene, at its own size.
    static void SetSprite(engine::SpriteRenderer* renderer, std::string_view spriteName,
                          std::string_view atlasName);
    static void SetAlpha(engine::Graphic* graphic, float alpha);
    static void SetRGB(engine::Graphic* graphic, float r, float g, float b);
    // A click listener; the id removes it again (0 when there is no button).
    static int AddListener(engine::Button* button, std::function<void()> listener);
    static void RemoveListener(engine::Button* button, int id);

    // Invariant decimal parse; on failure value = 0, an error line and false.
    static bool TryDoubleParse(std::string_view str, double& value);
    // The same reading without the log line (checks of many values).
    static bool ParseDouble(std::string_view str, double& value);
    static bool TryDoubleParse(const char* str, double& value);
};
