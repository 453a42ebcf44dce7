#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string_view>
#include <type_traits>

namespace engine {

class GameObject;
class Transform;
class Collider;
class Component;

// Which per-frame hooks a component class overrides, so the frame skips the many components
// (meshes, colliders) that have none. Known where the type is (AddComponent<T>, the registry's
// Register<T>); a component made any other way gets every hook.
struct FrameHooks {
    bool start = true;
    bool update = true;
    bool lateUpdate = true;
};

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

protected:
    // While idle, Update has nothing to do and the frame passes the component by (Start and
    // LateUpdate still come); the component clears it as soon as it has work again.
    void SetUpdateIdle(bool idle) {
        updateIdle_ = idle;
        RefreshPassBy();
    }

private:
    friend class GameObject;
    friend class Scene;
    friend class ComponentRegistry;
    GameObject* gameObject_ = nullptr;
    FrameHooks hooks_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable delivered and not yet undone by OnDisable
    bool destroyed_ = false;
    bool relisting_ = false;  // the scene's mark while it moves the component in its lists
    bool updateIdle_ = false;
    // Nothing for the update pass to do: no Update of its own or idle, and Start run or with
    // neither Start nor LateUpdate waiting for it. One flag, as the pass asks it of every entry.
    bool passBy_ = false;
    void RefreshPassBy() {
        bool was = passBy_;
        passBy_ = (!hooks_.update || updateIdle_) && (started_ || (!hooks_.start && !hooks_.lateUpdate));
        if (was && !passBy_) Woke();
    }
    // Tells the scene, whose pass walks only the components it does not pass by.
    void Woke();
    // The scene's notes for that walk: whether it holds the component, and the round of wakes it was
    // last noted in.
    bool inAwake_ = false;
    std::uint64_t wokenRound_ = 0;
};

template <class T>
constexpr FrameHooks FrameHooksOf() {
    static_assert(std::is_base_of_v<Component, T>);
    // &T::Update names Component's own (empty) hook unless a class on the way overrides it; a
    // hook that cannot be named from here (private) counts as overridden.
    FrameHooks h;
    if constexpr (requires { &T::Start; })
        h.start = !std::is_same_v<decltype(&T::Start), void (Component::*)()>;
    if constexpr (requires { &T::Update; })
        h.update = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    if constexpr (requires { &T::LateUpdate; })
        h.lateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    return h;
}

}  // namespace engine
