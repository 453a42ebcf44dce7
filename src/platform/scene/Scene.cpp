#include "platform/scene/Scene.h"

#include <algorithm>

#include "platform/routines/Routine.h"

namespace engine {

// The components a frame pass runs over: the scene's cached list, collected again only when
// something changed since. A pass started inside another takes its own copy, so the outer
// pass's list never moves under it.
class Scene::Walk {
public:
    Walk(Scene& scene, bool late) : scene_(scene) {
        if (scene_.walking_ > 0) {
            std::vector<Component*> other;
            late ? scene_.Collect(other, own_) : scene_.Collect(own_, other);
            list_ = &own_;
        } else {
            if (scene_.componentsDirty_) {
                scene_.updates_.clear();
                scene_.lateUpdates_.clear();
                scene_.Collect(scene_.updates_, scene_.lateUpdates_);
                scene_.componentsDirty_ = false;
            }
            list_ = late ? &scene_.lateUpdates_ : &scene_.updates_;
        }
        ++scene_.walking_;
    }
    ~Walk() { --scene_.walking_; }
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;
    auto begin() const { return list_->begin(); }
    auto end() const { return list_->end(); }

private:
    Scene& scene_;
    std::vector<Component*> own_;
    const std::vector<Component*>* list_ = nullptr;
};

Scene::Scene(const ComponentRegistry& registry, RoutineRunner& routines)
    : registry_(registry), routines_(routines) {}

Scene::~Scene() {
    tearingDown_ = true;
    for (auto& root : roots_) root->RunDestroyCallbacks();
    roots_.clear();
}

GameObject* Scene::Create(std::string name, GameObject* parent) {
    std::unique_ptr<GameObject> object(new GameObject(*this, std::move(name)));
    GameObject* raw = object.get();
    Adopt(std::move(object), parent, -1);
    return raw;
}

GameObject* Scene::Find(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (auto& root : roots_) {
        if (root->name() != first || root->destroyed()) continue;
        if (slash == std::string_view::npos) return root.get();
        if (GameObject* found = root->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

std::unique_ptr<GameObject> Scene::Detach(GameObject* object) {
    auto& list = object->parent_ ? object->parent_->children_ : roots_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == object; });
    std::unique_ptr<GameObject> owned = std::move(*it);
    list.erase(it);
    object->parent_ = nullptr;
    StructureChanged();
    return owned;
}

void Scene::Adopt(std::unique_ptr<GameObject> object, GameObject* parent, int index) {
    auto& list = parent ? parent->children_ : roots_;
    object->parent_ = parent;
    object->RefreshActiveInHierarchy(!parent || parent->activeInHierarchy_);
    object->transform_.Moved();
    StructureChanged();
    if (index < 0 || index >= static_cast<int>(list.size())) {
        list.push_back(std::move(object));
    } else {
        list.insert(list.begin() + index, std::move(object));
    }
}

void Scene::Collect(std::vector<Component*>& out) const {
    for (auto& root : roots_) root->GetComponentsInChildren(out, false);
}

void Scene::Collect(std::vector<Component*>& updates, std::vector<Component*>& lateUpdates) const {
    auto walk = [&](auto& self, const GameObject& go) -> void {
        if (!go.activeInHierarchy()) return;
        for (auto& c : go.components_) {
            if (c->destroyed_) continue;
            // Start belongs to the update pass, and so does the started flag that LateUpdate waits for.
            if (c->hooks_.start || c->hooks_.update || c->hooks_.lateUpdate) updates.push_back(c.get());
            if (c->hooks_.lateUpdate) lateUpdates.push_back(c.get());
        }
        for (auto& child : go.children_) self(self, *child);
    };
    for (auto& root : roots_) walk(walk, *root);
}

void Scene::Update() {
    Walk list(*this, false);
    for (Component* c : list) {
        if (!c->isActiveAndEnabled()) continue;
        if (!c->started_) {
            c->started_ = true;
            RunGuarded(faults_, *c, "Start", [c] { c->Start(); });
            if (!c->isActiveAndEnabled()) continue;
        }
        RunGuarded(faults_, *c, "Update", [c] { c->Update(); });
    }
}

void Scene::LateUpdate() {
    Walk list(*this, true);
    for (Component* c : list)
        if (c->started_ && c->isActiveAndEnabled())
            RunGuarded(faults_, *c, "LateUpdate", [c] { c->LateUpdate(); });
}

void Scene::FlushDestroyed() {
    while (!pendingComponents_.empty()) {
        auto batch = std::move(pendingComponents_);
        pendingComponents_.clear();
        for (Component* c : batch) {
            GameObject& go = c->gameObject();
            if (go.destroyed_) continue;  // goes with its object below
            go.DeliverDisable(*c);
            if (c->awoken_) c->OnDestroy();
            auto& list = go.components_;
            list.erase(std::remove_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; }),
                       list.end());
            StructureChanged();
        }
    }
    while (!pending_.empty()) {
        auto batch = std::move(pending_);
        pending_.clear();
        // Only the top-most objects of the batch; their children go with them.
        std::vector<GameObject*> tops;
        for (GameObject* o : batch) {
            bool underPending = false;
            for (GameObject* p = o->parent_; p && !underPending; p = p->parent_)
                underPending = std::find(batch.begin(), batch.end(), p) != batch.end();
            if (!underPending && std::find(tops.begin(), tops.end(), o) == tops.end()) tops.push_back(o);
        }
        for (GameObject* o : tops) o->RunDestroyCallbacks();
        for (GameObject* o : tops) Detach(o).reset();
    }
}

void Scene::BroadcastFocus(bool focus) {
    std::vector<Component*> list;
    Collect(list);
    for (Component* c : list)
        if (c->isActiveAndEnabled())
            RunGuarded(faults_, *c, "OnApplicationFocus", [c, focus] { c->OnApplicationFocus(focus); });
}

void Scene::BroadcastQuit() {
    std::vector<Component*> list;
    Collect(list);
    for (Component* c : list)
        if (c->isActiveAndEnabled())
            RunGuarded(faults_, *c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); });
}

void Scene::ChangeScene() {
    for (auto& root : roots_)
        if (!root->survivesSceneChange()) GameObject::Destroy(root.get());
    FlushDestroyed();
}

}  // namespace engine
