#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/core/TypeName.h"
#include "platform/log/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

class ISingleton {
public:
    virtual ~ISingleton() = default;
};

// The managers live for the whole run; only a test gives itself a fresh game by resetting them all.
namespace singletons {
// Remembers how to drop one piece of process-wide game state (a manager, a table cache).
void OnReset(std::function<void()> reset);
// Drops every instance, newest first.
void ResetAll();
}  // namespace singletons

// A manager made on first use with its parameterless constructor.
template <class T>
class Singleton : public ISingleton {
public:
    // Asked many times a frame: the made-already path stays inline, the making is out of line.
    static T& Instance() {
        if (_instance) [[likely]]
            return *_instance;
        return Make();
    }
    static bool HasInstance() { return _instance != nullptr; }

private:
    [[gnu::noinline]] static T& Make() {
        _instance = std::make_unique<T>();
        singletons::OnReset([] { _instance.reset(); });
        return *_instance;
    }
    static inline std::unique_ptr<T> _instance;
};

// A manager that is a scene component: found in the scene or made on an object named after the type.
// A second component of the same type destroys itself and its object.
template <class T>
class SingletonMonoBehavior : public engine::Component {
public:
    ~SingletonMonoBehavior() override {
        if (_Instance == this) _Instance = nullptr;
    }

    static T& Instance() {
        if (!_Instance) {
            auto& scene = engine::Engine::Current().scene();
            if (T* found = scene.FindObjectOfType<T>()) {
                _Instance = found;
            } else {
                engine::GameObject* go = scene.Create(std::string(engine::TypeName<T>()));
                T* made = go->AddComponent<T>();
                _Instance = made;
            }
        }
        return *_Instance;
    }
    static bool HasInstance() { return _Instance != nullptr; }

    void Awake() override {
        if (&Instance() != this) {
            engine::Log::Warning("has instance destory " + std::string(engine::TypeName<T>()));
            engine::GameObject::Destroy(&gameObject());
        }
    }

private:
    static inline T* _Instance = nullptr;
};
