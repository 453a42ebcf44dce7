/*
 * Keeps an object's activity flags, its components' hooks and the scene's bookkeeping in step.
 * SetActive refreshes the stored flags of the subtree first; PropagateActive then walks components
 * before children and leaves the hooks to DeliverEnable and DeliverDisable, whose awoken_ and
 * enabledCalled_ marks keep them paired. A hook may call back into the same object, so the marks
 * are set before it runs and the state is asked again afterwards. Destroy and RemoveComponent mark
 * at once and queue the rest with the scene.
 */
#include "platform/scene/GameObject.h"

#include <algorithm>

#include "platform/animation/PoseDeferral.h"
#include "platform/log/Log.h"
#include "platform/routines/Routine.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"

namespace engine {

Transform& Component::transform() const {
    return gameObject_->transform();
}

void Component::Woke() {
    if (gameObject_) gameObject_->scene().NoteWoken(*this);
}

bool Component::isActiveAndEnabled() const {
    // the object's activity first: most of what the passes ask about is off
    return gameObject_ && gameObject_->activeInHierarchy() && enabled_ && !destroyed_ &&
           !gameObject_->destroyed();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (gameObject_) gameObject_->scene().LookupsChanged();
    // On an inactive object only the flag changes; PropagateActive acts on it when the object
    // turns on.
    if (!gameObject_ || !gameObject_->activeInHierarchy() || destroyed_) return;
    if (enabled) {
        gameObject_->DeliverEnable(*this);
    } else {
        gameObject_->DeliverDisable(*this);
    }
}

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetTag(std::string tag) {
    tag_ = std::move(tag);
    scene_.LookupsChanged();
}

void GameObject::SetName(std::string name) {
    if (name == name_) return;  // pools name what they hand out: paths found stay found
    name_ = std::move(name);
    scene_.Renamed(*this);
}

bool GameObject::WasActiveWhenPassBegan() const {
    // A stamp from another pass means nothing has changed in this one, so the current flag is also
    // the one the pass began with.
    return activityPass_ == scene_.pass() ? activeAtPassStart_ : activeInHierarchy_;
}

void GameObject::RefreshActiveInHierarchy(bool parentActive) {
    bool now = activeSelf_ && parentActive;
    if (now == activeInHierarchy_) return;  // the flags below are already right
    // Only the first change in a pass saves the old value: an object switched off and on again in
    // one pass still reports that it began active.
    if (activityPass_ != scene_.pass()) {
        activeAtPassStart_ = activeInHierarchy_;
        activityPass_ = scene_.pass();
    }
    activeInHierarchy_ = now;
    for (auto& child : children_) child->RefreshActiveInHierarchy(now);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // before anything on it wakes and looks: the pose the frames would have left above it
    if (active && activationWatched_) PoseDeferral::ApplyAbove(*this);
    bool was = activeInHierarchy();
    activeSelf_ = active;
    // The whole subtree is refreshed before any hook runs, so hooks see the final flags. Below an
    // inactive parent the result stays false and no hook follows.
    RefreshActiveInHierarchy(!parent_ || parent_->activeInHierarchy_);
    scene_.ActivityChanged();
    bool now = activeInHierarchy();
    if (was != now) PropagateActive(now);
}

void GameObject::DontDestroyOnLoad() {
    survive_ = true;
    // A parent owns its children, so an object that is to survive cannot stay below one that may
    // go.
    if (parent_) transform_.SetParent(nullptr, true);
}

void GameObject::DeliverEnable(Component& c) {
    if (!c.awoken_) {
        // Set before the call, so that an Awake which switches its component or object off and on
        // does not run a second time.
        c.awoken_ = true;
        c.Awake();
        // Awake may have turned things off again
        if (!c.enabled_ || !activeInHierarchy() || c.destroyed_) return;
    }
    // If Awake disabled the component and enabled it again, the inner call has already delivered
    // OnEnable and this one is skipped.
    if (!c.enabledCalled_) {
        c.enabledCalled_ = true;
        c.OnEnable();
    }
}

void GameObject::DeliverDisable(Component& c) {
    // Only a delivered OnEnable is undone, so a component that was never enabled gets no OnDisable
    // and repeated calls do nothing.
    if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.OnDisable();
    }
}

void GameObject::PropagateActive(bool nowActive) {
    // Index loops: hooks may add components or children while we walk.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.destroyed_) continue;
        if (nowActive) {
            // A disabled component still gets its Awake when the object first turns on, but
            // OnEnable waits for SetEnabled.
            if (!c.awoken_ && !c.enabled_) {
                c.awoken_ = true;
                c.Awake();
            } else if (c.enabled_) {
                DeliverEnable(c);
            }
        } else {
            DeliverDisable(c);
        }
        if (activeInHierarchy() != nowActive) return;  // a hook flipped us back; that call propagated
    }
    for (std::size_t i = 0; i < children_.size(); ++i) {
        GameObject* child = children_[i].get();
        // A child that is off by itself was inactive before and stays so, and its subtree with it.
        if (child->activeSelf_) child->PropagateActive(nowActive);
    }
}

Component* GameObject::AddComponent(std::string_view typeName) {
    auto c = scene_.registry().Create(typeName);
    if (!c) {
        Log::Error("Unknown component type " + std::string(typeName) + " on " + name_);
        return nullptr;
    }
    return Attach(std::move(c));
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->gameObject_ = this;
    raw->RefreshPassBy();  // its hooks are known now
    // Owned and listed before any hook runs, so Awake can already find the component through its
    // object. The raw pointer stays good even if Awake adds more components and the vector moves.
    components_.push_back(std::move(component));
    scene_.Relist(this);
    if (activeInHierarchy() && !destroyed_) {
        if (raw->enabled_) {
            DeliverEnable(*raw);
        } else {
            raw->awoken_ = true;
            raw->Awake();
        }
    }
    return raw;
}

void GameObject::RemoveComponent(Component* component) {
    if (!component || component->destroyed_ || &component->gameObject() != this) return;
    // Marked at once, so GetComponent passes it by and a second removal does nothing, while the
    // component itself stays alive for code still running in it.
    component->destroyed_ = true;
    scene_.StructureChanged(*this);
    scene_.QueueRemove(component);
}

GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view step = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty steps are skipped, so "a//b" finds the same as "a/b", and an empty path gives this
        // object. The first live child of a name is taken without trying a later namesake.
        if (step.empty()) continue;
        const GameObject* next = nullptr;
        for (auto& child : cur->children_)
            if (child->name_ == step && !child->destroyed_) {
                next = child.get();
                break;
            }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<GameObject*>(cur);
}

void GameObject::Destroy(GameObject* object) {
    if (!object || object->destroyed_) return;
    // The mark covers the whole subtree, so a later Destroy on a child returns early; only the top
    // object is queued.
    object->MarkDestroyed();
    object->scene_.StructureChanged(*object);  // gone from lookups at once
    object->scene_.QueueDestroy(object);
}

void GameObject::MarkDestroyed() {
    destroyed_ = true;
    for (auto& child : children_) child->MarkDestroyed();
}

void GameObject::RunDestroyCallbacks() {
    // Children go before their parent, and each component gets OnDisable before OnDestroy. One
    // that never had its Awake gets no OnDestroy.
    for (auto& child : children_) child->RunDestroyCallbacks();
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        DeliverDisable(c);
        if (c.awoken_) c.OnDestroy();
        c.destroyed_ = true;
    }
    // Comes after the hooks, so it also ends routines they started under this owner. The runner
    // compares owners by address, so none may stay behind when the object is freed.
    scene_.routines().StopAll(this);
}

void GameObject::SetParentInternal(GameObject* newParent, int index) {
    if (newParent == this) return;
    // Walks up from the new parent; meeting this object there means it would end up below itself,
    // and the move is dropped without a word.
    for (GameObject* p = newParent; p; p = p->parent_)
        if (p == this) return;  // no cycles
    bool was = activeInHierarchy();
    scene_.Move(this, newParent, index);
    bool now = activeInHierarchy();
    if (was != now) PropagateActive(now);
}

}  // namespace engine
