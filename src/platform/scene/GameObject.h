#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace engine {

class Scene;

// A node of the scene: name, tag, layer, active flag, a Transform, components and owned children.
// Objects are made through Scene::Create or templates and go with GameObject::Destroy, which takes
// effect at the end of the frame.
class GameObject {
public:
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name);
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    // Kept up to date by SetActive and parenting, so asking is free.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    // Active in the hierarchy when the scene's running frame pass began (asked by the passes).
    bool WasActiveWhenPassBegan() const;

    // Switching this object on first writes the poses that animators above it keep waiting
    // (see PoseDeferral): what only drew while it was off may play once it is on.
    void WatchActivation() { activationWatched_ = true; }

    // Survives a scene change.
    void DontDestroyOnLoad();
    bool survivesSceneChange() const { return survive_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return scene_; }
    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        c->hooks_ = FrameHooksOf<T>();
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    // By registered type name; nullptr (and an error line) when the type is unknown.
    Component* AddComponent(std::string_view typeName);
    Component* Attach(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (!c->destroyed_) {
                if constexpr (std::is_final_v<T>) {
                    // nothing derives from T: comparing the types is the cast, without the walk
                    const Component& comp = *c;
                    if (typeid(comp) == typeid(T)) return static_cast<T*>(c.get());
                } else if (auto* t = dynamic_cast<T*>(c.get())) {
                    return t;
                }
            }
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    void RemoveComponent(Component* component);  // deferred like Destroy

    // "/"-separated child path from this object.
    GameObject* Find(std::string_view path) const;

    // Deferred: the object (and its children) leave at the end of the frame.
    static void Destroy(GameObject* object);
    bool destroyed() const { return destroyed_; }

private:
    friend class Scene;
    friend class Transform;
    friend class Component;
    GameObject(Scene& scene, std::string name);

    void SetParentInternal(GameObject* newParent, int index);
    // Recomputes the stored active-in-hierarchy flags below a change.
    void RefreshActiveInHierarchy(bool parentActive);
    // Runs Awake/OnEnable or OnDisable for components along an activation change.
    void PropagateActive(bool nowActive);
    void DeliverEnable(Component& c);
    void DeliverDisable(Component& c);
    void MarkDestroyed();
    void RunDestroyCallbacks();

    Scene& scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // set when the scene adopts the object
    bool activeAtPassStart_ = false;  // kept at the first change in pass activityPass_
    std::uint64_t activityPass_ = 0;
    bool survive_ = false;
    bool destroyed_ = false;
    bool activationWatched_ = false;
    Transform transform_;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    // The scene's numbering of this object among its siblings, right while the structure revision
    // it was made at stands.
    mutable std::size_t siblingIndex_ = 0;
    // The scene's ApplyRelists walk that last went through this subtree (each goes through it once).
    mutable std::uint64_t relistWalk_ = 0;
    mutable std::uint64_t siblingStamp_ = ~std::uint64_t{0};
    // Structure revisions at which this object's own name, place or components last changed, and
    // at which anything at or below it did (see Scene::StructureStampAbove).
    std::uint64_t ownStructureStamp_ = 0;
    std::uint64_t subtreeStructureStamp_ = 0;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& child : children_)
        if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : components_)
        if (!c->destroyed_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto& child : children_) child->GetComponentsInChildren(out, includeInactive);
}

}  // namespace engine
