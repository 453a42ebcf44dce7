#pragma once

#include <string>
#include <string_view>

#include "platform/scene/GameObject.h"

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

    // Invariant decimal parse; on failure value = 0, an error line and false.
    static bool TryDoubleParse(std::string_view str, double& value);
    static bool TryDoubleParse(const char* str, double& value);
};
