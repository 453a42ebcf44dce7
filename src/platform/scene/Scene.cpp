#include "platform/scene/Scene.h"

#include <algorithm>

#include "platform/routines/Routine.h"

namespace engine {

// The components a frame pass runs over: the scene's cached list of every hooked component,
// collected again only when the structure changed since, of which the pass runs those whose
// object was active when it began. A pass started inside another takes its own copy of the
// active ones, so the outer pass's list and its beginning never move under it.
class Scene::Walk {
public:
    Walk(Scene& scene, bool late) : scene_(scene), nested_(scene.walking_ > 0) {
        if (nested_) {
            std::vector<Component*> other;
            late ? scene_.Collect(other, own_, true) : scene_.Collect(own_, other, true);
            list_ = &own_;
        } else {
            if (scene_.componentsDirty_) {
                scene_.updates_.clear();
                scene_.lateUpdates_.clear();
                scene_.Collect(scene_.updates_, scene_.lateUpdates_, false);
                scene_.componentsDirty_ = false;
            }
            ++scene_.pass_;
            list_ = late ? &scene_.lateUpdates_ : &scene_.updates_;
        }
        ++scene_.walking_;
    }
    ~Walk() { --scene_.walking_; }
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;
    auto begin() const { return list_->begin(); }
    auto end() const { return list_->end(); }
    // Active and enabled now, and on an object that was active when the pass began.
    bool Runs(const Component& c) const {
        if (!c.isActiveAndEnabled()) return false;
        return nested_ || c.gameObject().WasActiveWhenPassBegan();
    }

private:
    Scene& scene_;
    bool nested_;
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

void Scene::Collect(std::vector<Component*>& updates, std::vector<Component*>& lateUpdates,
                    bool activeOnly) const {
    auto walk = [&](auto& self, const GameObject& go) -> void {
        if (activeOnly && !go.activeInHierarchy()) return;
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
        if (!list.Runs(*c)) continue;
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
        if (c->started_ && list.Runs(*c)) RunGuarded(faults_, *c, "LateUpdate", [c] { c->LateUpdate(); });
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

void Scene::AddCamera(Component* camera) {
    if (std::find(cameras_.begin(), cameras_.end(), camera) == cameras_.end()) cameras_.push_back(camera);
}

void Scene::RemoveCamera(Component* camera) {
    std::erase(cameras_, camera);
}

bool Scene::HierarchyBefore(const Component& a, const Component& b) {
    const GameObject* ga = &a.gameObject();
    const GameObject* gb = &b.gameObject();
    if (ga == gb) {
        for (auto& c : ga->components_) {
            if (c.get() == &a) return &a != &b;
            if (c.get() == &b) return false;
        }
        return false;
    }
    // The chains from the roots down; the first objects where they part are siblings.
    auto chain = [](const GameObject* go) {
        std::vector<const GameObject*> up;
        for (; go; go = go->parent_) up.push_back(go);
        return up;
    };
    std::vector<const GameObject*> ca = chain(ga), cb = chain(gb);
    auto ia = ca.rbegin(), ib = cb.rbegin();
    while (ia != ca.rend() && ib != cb.rend() && *ia == *ib) ++ia, ++ib;
    if (ia == ca.rend()) return true;   // a's object is above b's: its components come first
    if (ib == cb.rend()) return false;  // b's object is above a's
    const GameObject* parent = (*ia)->parent_;
    const auto& siblings = parent ? parent->children_ : ga->scene_.roots_;
    for (auto& s : siblings) {
        if (s.get() == *ia) return true;
        if (s.get() == *ib) return false;
    }
    return false;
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
