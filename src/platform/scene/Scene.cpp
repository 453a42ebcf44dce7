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
            scene_.RefreshLists();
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

// Where one component goes in the frame's lists: its object's line of ancestors with their
// places among their siblings, found once, so each comparison of a binary search walks up only
// the other side and looks for it among the siblings outward from the known place (the probes
// close in, so the looks get short).
class Scene::Place {
public:
    explicit Place(const Component& c) : component_(c) {
        for (const GameObject* go = &c.gameObject(); go; go = go->parent_) line_.push_back({go, 0});
        std::reverse(line_.begin(), line_.end());
        for (std::size_t k = 0; k < line_.size(); ++k) {
            const auto& siblings = k == 0 ? c.gameObject().scene_.roots_ : line_[k - 1].object->children_;
            auto it = std::find_if(siblings.begin(), siblings.end(),
                                   [&](auto& s) { return s.get() == line_[k].object; });
            line_[k].index = static_cast<std::size_t>(it - siblings.begin());
        }
    }
    // Whether `other` comes before this component in a walk of the hierarchy.
    bool After(const Component& other) const {
        const GameObject* go = &other.gameObject();
        const std::size_t own = line_.size() - 1;
        if (go == line_[own].object) return HierarchyBefore(other, component_);
        std::size_t depth = 0;
        for (const GameObject* p = go->parent_; p; p = p->parent_) ++depth;
        const GameObject* up = go;
        for (std::size_t d = depth; d > own; --d) up = up->parent_;
        std::size_t k = std::min(depth, own);
        if (up == line_[k].object) return k == depth;  // other's object is above ours: it comes first
        while (k > 0 && up->parent_ != line_[k - 1].object) {
            up = up->parent_;
            --k;
        }
        const auto& siblings = k == 0 ? go->scene_.roots_ : line_[k - 1].object->children_;
        const std::size_t at = line_[k].index;
        for (std::size_t step = 1; step <= siblings.size(); ++step) {
            if (step <= at && siblings[at - step].get() == up) return true;
            if (at + step < siblings.size() && siblings[at + step].get() == up) return false;
        }
        return false;
    }

private:
    struct Link {
        const GameObject* object;
        std::size_t index;
    };
    const Component& component_;
    std::vector<Link> line_;  // from the root down to the component's object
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

void Scene::Move(GameObject* object, GameObject* parent, int index) {
    // As Detach and Adopt, but the lists keep everything else where it is.
    auto& from = object->parent_ ? object->parent_->children_ : roots_;
    auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == object; });
    std::unique_ptr<GameObject> owned = std::move(*it);
    from.erase(it);
    auto& to = parent ? parent->children_ : roots_;
    object->parent_ = parent;
    object->RefreshActiveInHierarchy(!parent || parent->activeInHierarchy_);
    object->transform_.Moved();
    if (index < 0 || index >= static_cast<int>(to.size())) {
        to.push_back(std::move(owned));
    } else {
        to.insert(to.begin() + index, std::move(owned));
    }
    Relist(object);
}

void Scene::RefreshLists() {
    if (componentsDirty_) {
        updates_.clear();
        lateUpdates_.clear();
        Collect(updates_, lateUpdates_, false);
        componentsDirty_ = false;
        relist_.clear();
    } else if (!relist_.empty()) {
        ApplyRelists();
    }
}

void Scene::ApplyRelists() {
    // The components under the moved objects leave the lists and go back in at their places now;
    // the others keep their order, which no move changed.
    std::vector<Component*> updates, lateUpdates;
    auto walk = [&](auto& self, const GameObject& go) -> void {
        for (auto& c : go.components_) {
            if (c->destroyed_ || c->relisting_) continue;
            c->relisting_ = true;
            if (c->hooks_.start || c->hooks_.update || c->hooks_.lateUpdate) updates.push_back(c.get());
            if (c->hooks_.lateUpdate) lateUpdates.push_back(c.get());
        }
        for (auto& child : go.children_) self(self, *child);
    };
    for (GameObject* o : relist_) walk(walk, *o);
    relist_.clear();
    auto before = [](const Component* a, const Component* b) { return HierarchyBefore(*a, *b); };
    for (auto* list : {&updates_, &lateUpdates_})
        std::erase_if(*list, [](const Component* c) { return c->relisting_; });
    for (auto [moved, list] : {std::pair{&updates, &updates_}, std::pair{&lateUpdates, &lateUpdates_}}) {
        std::sort(moved->begin(), moved->end(), before);
        for (Component* c : *moved) {
            Place place(*c);
            auto at = std::partition_point(list->begin(), list->end(),
                                           [&](const Component* other) { return place.After(*other); });
            list->insert(at, c);
        }
    }
    for (Component* c : updates) c->relisting_ = false;
    for (Component* c : lateUpdates) c->relisting_ = false;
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
    GameObject* raw = object.get();
    if (index < 0 || index >= static_cast<int>(list.size())) {
        list.push_back(std::move(object));
    } else {
        list.insert(list.begin() + index, std::move(object));
    }
    Relist(raw);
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
        if (c->updateIdle_ && c->started_) continue;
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
    mainCameraKnown_ = false;
}

void Scene::RemoveCamera(Component* camera) {
    std::erase(cameras_, camera);
    mainCameraKnown_ = false;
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
    auto depth = [](const GameObject* go) {
        int d = 0;
        for (; go->parent_; go = go->parent_) ++d;
        return d;
    };
    int da = depth(ga), db = depth(gb);
    // An object comes before everything below it: its components first, then its children.
    const GameObject* ua = ga;
    const GameObject* ub = gb;
    for (int d = da; d > db; --d) ua = ua->parent_;
    for (int d = db; d > da; --d) ub = ub->parent_;
    if (ua == gb) return false;  // b's object is above a's
    if (ub == ga) return true;   // a's object is above b's
    while (ua->parent_ != ub->parent_) {
        ua = ua->parent_;
        ub = ub->parent_;
    }
    const auto& siblings = ua->parent_ ? ua->parent_->children_ : ga->scene_.roots_;
    for (auto& s : siblings) {
        if (s.get() == ua) return true;
        if (s.get() == ub) return false;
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
