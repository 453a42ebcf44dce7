#pragma once

#include <cstdint>
#include <memory>
#include <optional>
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
    // At its end the scene still runs every object's OnDestroy, but moves its objects into
    // `holder` instead of freeing them: a process about to exit leaves that memory to the system
    // (their components may still name engine parts that are gone, so nothing frees them before).
    void LeaveObjectsTo(std::vector<std::unique_ptr<GameObject>>& holder) { leaveTo_ = &holder; }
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

    // Objects came, went, moved, were renamed, turned on or off, or gained or lost components:
    // lookups that read activity, tags or enabled flags are stale when this number moved.
    std::uint64_t revision() const { return revision_; }
    // Objects came, went, moved, were renamed, or gained or lost components: what paths and
    // component lookups find. Activity, tags and enabled flags leave it alone.
    std::uint64_t structureRevision() const { return structureRevision_; }
    // An object turned on or off (the frame's lists hold inactive objects too, so they stay).
    void ActivityChanged() { ++revision_; }
    // Something changed that lookups read but the frame's lists do not (a tag, an enabled flag).
    void LookupsChanged() { ++revision_; }
    // An object's name: paths find other things, the frame's lists stay.
    void Renamed(GameObject& object) {
        ++revision_;
        ++structureRevision_;
        StampStructure(&object);
    }
    // An object went (destroyed, or its parent's child no more), or a component went from it: the
    // frame's lists are collected again.
    void StructureChanged(GameObject& object) {
        ++revision_;
        ++structureRevision_;
        StampStructure(&object);
        componentsDirty_ = true;
    }
    // An object moved in the hierarchy or gained a component: only its subtree's place in the
    // frame's lists changes, put right before the next pass.
    void Relist(GameObject* object) {
        ++revision_;
        ++structureRevision_;
        StampStructure(object);
        if (!componentsDirty_) relist_.push_back(object);
    }
    // The latest structure revision at which anything a lookup from `object` could see changed:
    // the object's subtree (names, children, components), or the name, place or components of an
    // object above it. Bindings made at revision R are still right while this is at most R, however
    // often the rest of the scene changed.
    static std::uint64_t StructureStampAbove(const GameObject& object);

    // The cameras of the scene, in no order (they add themselves when they wake and leave when
    // destroyed), so finding the main one does not walk the scene.
    void AddCamera(Component* camera);
    void RemoveCamera(Component* camera);
    const std::vector<Component*>& cameras() const { return cameras_; }
    // The main camera as Camera::FindMain last found it, while nothing it reads has changed since
    // (revision() and the camera list); nullopt when it must be looked for again.
    std::optional<Component*> rememberedMainCamera() const {
        if (mainCameraKnown_ && mainCameraRevision_ == revision_) return mainCamera_;
        return std::nullopt;
    }
    void RememberMainCamera(Component* camera) const {
        mainCamera_ = camera;
        mainCameraRevision_ = revision_;
        mainCameraKnown_ = true;
    }
    // Whether a comes before b in a walk of the hierarchy (roots in order, an object's components
    // before its children). Both must be in this scene.
    static bool HierarchyBefore(const Component& a, const Component& b);

    // The number of the running frame pass (Update or LateUpdate); objects note their activity
    // when it first changes in a pass, so the pass runs what was active when it began.
    std::uint64_t pass() const { return pass_; }

private:
    friend class GameObject;
    class Walk;
    // The object's place among its siblings (or the roots).
    std::size_t SiblingIndex(const GameObject& object) const;
    void Collect(std::vector<Component*>& out) const;
    // The components of the update pass and of the late-update pass, by the hooks they have;
    // of every object, or of the active ones only.
    void Collect(std::vector<Component*>& updates, std::vector<Component*>& lateUpdates,
                 bool activeOnly) const;
    void QueueDestroy(GameObject* object) { pending_.push_back(object); }
    void QueueRemove(Component* component) { pendingComponents_.push_back(component); }
    std::unique_ptr<GameObject> Detach(GameObject* object);
    void Adopt(std::unique_ptr<GameObject> object, GameObject* parent, int index);
    // To another parent or sibling place (index -1: the last).
    void Move(GameObject* object, GameObject* parent, int index);
    // The frame's lists brought up to date before a pass.
    void RefreshLists();
    void ApplyRelists();

    const ComponentRegistry& registry_;
    RoutineRunner& routines_;
    std::vector<Component*> cameras_;  // before the roots: they leave it as they go
    mutable Component* mainCamera_ = nullptr;
    mutable std::uint64_t mainCameraRevision_ = 0;
    mutable bool mainCameraKnown_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<GameObject*> pending_;
    std::vector<Component*> pendingComponents_;
    // The components with frame hooks in hierarchy order, active or not, collected again only
    // after a structure change; a pass skips those whose object was off when it began.
    std::vector<Component*> updates_;
    std::vector<Component*> lateUpdates_;
    bool componentsDirty_ = true;
    bool pruneUpdates_ = false;        // the update list holds started components that need it no more
    std::vector<GameObject*> relist_;  // moved since the lists were right, while not dirty
    std::uint64_t relistWalks_ = 0;
    int walking_ = 0;
    std::uint64_t pass_ = 0;
    std::uint64_t revision_ = 0;
    std::uint64_t structureRevision_ = 0;
    // Notes the current structure revision on `object` and on its ancestors' subtree stamps.
    void StampStructure(GameObject* object);
    // Only the subtree stamps from `parent` up: it lost a child.
    void StampLostChild(GameObject* parent);
    bool tearingDown_ = false;
    std::vector<std::unique_ptr<GameObject>>* leaveTo_ = nullptr;
    CallbackFaults faults_;
};

}  // namespace engine
