#pragma once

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

private:
    friend class GameObject;
    void Collect(std::vector<Component*>& out) const;
    void QueueDestroy(GameObject* object) { pending_.push_back(object); }
    void QueueRemove(Component* component) { pendingComponents_.push_back(component); }
    std::unique_ptr<GameObject> Detach(GameObject* object);
    void Adopt(std::unique_ptr<GameObject> object, GameObject* parent, int index);

    const ComponentRegistry& registry_;
    RoutineRunner& routines_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<GameObject*> pending_;
    std::vector<Component*> pendingComponents_;
    bool tearingDown_ = false;
    CallbackFaults faults_;
};

}  // namespace engine
