#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string_view>

namespace engine {

class GameObject;
class Transform;
class Collider;

// Behaviour attached to a GameObject. The engine calls the hooks on the main thread:
// Awake once when the object is first active, OnEnable/OnDisable as it turns on and off,
// Start before its first Update, Update and LateUpdate every frame while enabled,
// OnDestroy when the object goes (at the end of the frame it was destroyed in).
class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Template properties of this component (the members of its JSON entry).
    virtual void Load(const nlohmann::json& /*props*/) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*focus*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}

private:
    friend class GameObject;
    friend class Scene;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable delivered and not yet undone by OnDisable
    bool destroyed_ = false;
};

}  // namespace engine
