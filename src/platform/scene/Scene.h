#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/CallbackGuard.h"
#include "platform/scene/GameObject.h"

namespace engine {

class ComponentRegistry;
class RoutineRunner;

// The root objects of the running scene and the per-frame delivery of component hooks.
class Scene {
public:
    Scene(const ComponentRegistry& registry, RoutineRunner& routines);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    GameObject* Create(std::string name, GameObject* parent = nullptr);
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    // "Root/Child/Grandchild": the first root of that name, then the child path.
    GameObject* Find(std::string_view path) const;

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& root : roots_)
            if (!root->destroyed())
                if (auto* t = root->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }

    // The frame's hooks: Start (first time) and Update, then LateUpdate, then the destroyed leave.
    void Update();
    void LateUpdate();
    void FlushDestroyed();
    void BroadcastFocus(bool focus);
    void BroadcastQuit();
    // Destroys every root that does not survive scene changes.
    void ChangeScene();

    const ComponentRegistry& registry() const { return registry_; }
    // Exceptions caught around the components' callbacks (hooks, triggers, button listeners).
    CallbackFaults& faults() { return faults_; }
    RoutineRunner& routines() const { return routines_; }

    // Something changed which components the frame's hooks reach (objects, activity, components).
    void ComponentsChanged() {
        ++revision_;
        componentsDirty_ = true;
    }
    // Objects came, went, moved, were renamed, turned on or off, or gained or lost components:
    // lookups by path, cached component pointers and layouts are stale when this number moved.
    std::uint64_t revision() const { return revision_; }
    // Something changed that lookups read but the frame's lists do not (a tag, an enabled flag).
    void LookupsChanged() { ++revision_; }
    // The main camera's lookup, kept until the revision moves (the renderer and the game ask often).
    Component* CachedMainCamera(std::uint64_t& revision) const {
        revision = mainCameraRevision_;
        return mainCamera_;
    }
    void CacheMainCamera(Component* camera) const {
        mainCamera_ = camera;
        mainCameraRevision_ = revision_;
    }
    // Cameras that woke in this scene and have not gone (whatever their state now), so the main
    // camera is found without walking every object.
    void AddCamera(Component* camera) { cameras_.push_back(camera); }
    void RemoveCamera(Component* camera) { std::erase(cameras_, camera); }
    const std::vector<Component*>& cameras() const { return cameras_; }
    void StructureChanged() {
        ++revision_;
        componentsDirty_ = true;
    }

private:
    friend class GameObject;
    class Walk;
    void Collect(std::vector<Component*>& out) const;
    // The components of the update pass and of the late-update pass, by the hooks they have.
    void Collect(std::vector<Component*>& updates, std::vector<Component*>& lateUpdates) const;
    void QueueDestroy(GameObject* object) { pending_.push_back(object); }
    void QueueRemove(Component* component) { pendingComponents_.push_back(component); }
    std::unique_ptr<GameObject> Detach(GameObject* object);
    void Adopt(std::unique_ptr<GameObject> object, GameObject* parent, int index);

    const ComponentRegistry& registry_;
    RoutineRunner& routines_;
    std::vector<Component*> cameras_;  // before roots_: their destruction still reaches it
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<GameObject*> pending_;
    std::vector<Component*> pendingComponents_;
    // The components of active objects in hierarchy order, collected again only after a change.
    std::vector<Component*> updates_;
    std::vector<Component*> lateUpdates_;
    bool componentsDirty_ = true;
    int walking_ = 0;
    std::uint64_t revision_ = 0;
    mutable Component* mainCamera_ = nullptr;
    mutable std::uint64_t mainCameraRevision_ = ~std::uint64_t{0};
    bool tearingDown_ = false;
    CallbackFaults faults_;
};

}  // namespace engine
