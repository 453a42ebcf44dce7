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

Scene::Scene(const ComponentRegistry& registry, RoutineRunner& routines)
    : registry_(registry), routines_(routines) {}

Scene::~Scene() {
    tearingDown_ = true;
    for (auto& root : roots_) root->RunDestroyCallbacks();
    if (leaveTo_)
        for (auto& root : roots_) leaveTo_->push_back(std::move(root));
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
    GameObject* oldParent = object->parent_;
    object->transform_.LeaveParent();
    object->parent_ = parent;
    object->RefreshActiveInHierarchy(!parent || parent->activeInHierarchy_);
    object->transform_.Moved();
    if (index < 0 || index >= static_cast<int>(to.size())) {
        to.push_back(std::move(owned));
    } else {
        to.insert(to.begin() + index, std::move(owned));
    }
    Relist(object);
    StampLostChild(oldParent);
}

void Scene::StampStructure(GameObject* object) {
    object->ownStructureStamp_ = structureRevision_;
    StampLostChild(object);
}

void Scene::StampLostChild(GameObject* parent) {
    for (GameObject* o = parent; o; o = o->parent_) o->subtreeStructureStamp_ = structureRevision_;
}

std::uint64_t Scene::StructureStampAbove(const GameObject& object) {
    std::uint64_t stamp = object.subtreeStructureStamp_;
    for (const GameObject* o = object.parent_; o; o = o->parent_)
        stamp = std::max(stamp, o->ownStructureStamp_);
    return stamp;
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
    if (pruneUpdates_) {
        // started and without an Update of their own: the update pass has nothing more for them
        std::erase_if(updates_, [](const Component* c) { return c->started_ && !c->hooks_.update; });
        pruneUpdates_ = false;
    }
}

void Scene::ApplyRelists() {
    // The components under the moved objects leave the lists and go back in at their places now;
    // the others keep their order, which no move changed.
    // `dropped`: started, without an Update of their own: they leave the update list for good
    std::vector<Component*> updates, lateUpdates, dropped;
    // An object built in place is listed once for itself and once per component, under parents
    // listed too: a subtree already gone through has nothing left to give.
    const std::uint64_t pass = ++relistWalks_;
    auto walk = [&](auto& self, const GameObject& go) -> void {
        if (go.relistWalk_ == pass) return;
        go.relistWalk_ = pass;
        for (auto& c : go.components_) {
            if (c->destroyed_ || c->relisting_) continue;
            c->relisting_ = true;
            if (c->hooks_.start || c->hooks_.update || c->hooks_.lateUpdate)
                (c->hooks_.update || !c->started_ ? updates : dropped).push_back(c.get());
            if (c->hooks_.lateUpdate) lateUpdates.push_back(c.get());
        }
        for (auto& child : go.children_) self(self, *child);
    };
    for (GameObject* o : relist_) walk(walk, *o);
    relist_.clear();
    if (updates.empty() && lateUpdates.empty() && dropped.empty()) return;  // nothing hooked moved
    auto before = [](const Component* a, const Component* b) { return HierarchyBefore(*a, *b); };
    for (auto* list : {&updates_, &lateUpdates_})
        std::erase_if(*list, [](const Component* c) { return c->relisting_; });
    for (auto [moved, list] : {std::pair{&updates, &updates_}, std::pair{&lateUpdates, &lateUpdates_}}) {
        std::sort(moved->begin(), moved->end(), before);
        for (Component* c : *moved) {
            // pools put what they take back last: after everything, one comparison tells
            if (list->empty() || before(list->back(), c))
                list->push_back(c);
            else
                list->insert(std::lower_bound(list->begin(), list->end(), c, before), c);
        }
    }
    for (Component* c : updates) c->relisting_ = false;
    for (Component* c : lateUpdates) c->relisting_ = false;
    for (Component* c : dropped) c->relisting_ = false;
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
    GameObject* from = object->parent_;
    object->transform_.LeaveParent();
    object->parent_ = nullptr;
    StructureChanged(*object);
    StampLostChild(from);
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
            if (c->hooks_.update || (!c->started_ && (c->hooks_.start || c->hooks_.lateUpdate)))
                updates.push_back(c.get());
            if (c->hooks_.lateUpdate) lateUpdates.push_back(c.get());
        }
        for (auto& child : go.children_) self(self, *child);
    };
    for (auto& root : roots_) walk(walk, *root);
}

void Scene::Update() {
    Walk list(*this, false);
    for (Component* c : list) {
        // Most of the list (idle effects, components listed only for Start or LateUpdate).
        if (c->passBy_) continue;
        if (!list.Runs(*c)) continue;
        if (!c->started_) {
            c->started_ = true;
            c->RefreshPassBy();
            pruneUpdates_ = pruneUpdates_ || !c->hooks_.update;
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
            StructureChanged(go);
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
    return ga->scene_.SiblingIndex(*ua) < ga->scene_.SiblingIndex(*ub);
}

std::size_t Scene::SiblingIndex(const GameObject& object) const {
    // Numbered a whole sibling list at a time, again after any change of the hierarchy: the many
    // comparisons of placing moved components (under a pool of hundreds) each cost one look.
    if (object.siblingStamp_ != structureRevision_) {
        const auto& siblings = object.parent_ ? object.parent_->children_ : roots_;
        for (std::size_t i = 0; i < siblings.size(); ++i) {
            siblings[i]->siblingIndex_ = i;
            siblings[i]->siblingStamp_ = structureRevision_;
        }
    }
    return object.siblingIndex_;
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
