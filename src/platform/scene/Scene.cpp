#include "platform/scene/Scene.h"

#include <algorithm>

#include "platform/routines/Routine.h"

namespace engine {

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
    return owned;
}

void Scene::Adopt(std::unique_ptr<GameObject> object, GameObject* parent, int index) {
    auto& list = parent ? parent->children_ : roots_;
    object->parent_ = parent;
    if (index < 0 || index >= static_cast<int>(list.size())) {
        list.push_back(std::move(object));
    } else {
        list.insert(list.begin() + index, std::move(object));
    }
}

void Scene::Collect(std::vector<Component*>& out) const {
    for (auto& root : roots_) root->GetComponentsInChildren(out, false);
}

void Scene::Update() {
    std::vector<Component*> list;
    Collect(list);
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
    std::vector<Component*> list;
    Collect(list);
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
            list.erase(std::remove_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; }), list.end());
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
