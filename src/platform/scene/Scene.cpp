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
    Component* const* data() const { return list_->data(); }
    std::size_t size() const { return list_->size(); }
    // Active and enabled now, and on an object that was active when the pass began.
    bool Runs(const Component& c) const {
        if (!c.isActiveAndEnabled()) return false;
        return nested_ || c.gameObject().WasActiveWhenPassBegan();
    }
    bool nested() const { return nested_; }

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
        awakeStale_ = true;
    } else if (!relist_.empty()) {
        ApplyRelists();
    }
    if (pruneUpdates_) {
        // started and without an Update of their own: the update pass has nothing more for them
        // (the awake list drops them as it finds them passed by)
        std::erase_if(updates_, [](const Component* c) { return c->started_ && !c->hooks_.update; });
        pruneUpdates_ = false;
    }
}

void Scene::NoteWoken(Component& component) {
    ++wakes_;
    if (component.wokenRound_ == wokenRound_) return;
    component.wokenRound_ = wokenRound_;
    woken_.push_back(&component);
}

void Scene::PrepareAwake() {
    if (awakeStale_) {
        // (the woken need no look then: every entry is looked at, and one that went since made the
        // lists stale)
        awake_.clear();
        for (Component* c : updates_) {
            c->inAwake_ = !c->passBy_;
            if (c->inAwake_) awake_.push_back(c);
        }
        awakeStale_ = false;
    } else {
        // every component with an Update of its own is in the update list by now
        for (Component* c : woken_) {
            if (c->inAwake_ || c->passBy_) continue;
            awake_.insert(std::lower_bound(awake_.begin(), awake_.end(), c, Before), c);
            c->inAwake_ = true;
        }
    }
    woken_.clear();
    ++wokenRound_;
}

void Scene::ApplyRelists() {
    // The components under the moved objects leave the lists and go back in at their places now;
    // the others keep their order, which no move changed. A walk of one moved object meets its
    // components in the lists' order, and nothing else stands between them there: they go back
    // in as one run, placed by its first. A walk that meets what an earlier one took (an object
    // moved, and something below it too, listed first) may interleave with it: then each is placed
    // alone.
    // `dropped`: started, without an Update of their own: they leave the update list for good
    auto& updates = moved_.updates;
    auto& lateUpdates = moved_.lateUpdates;
    auto& dropped = moved_.dropped;
    auto& runs = moved_.runs;
    updates.clear();
    lateUpdates.clear();
    dropped.clear();
    runs.clear();
    bool apart = true;
    bool met = false;
    // An object built in place is listed once for itself and once per component, under parents
    // listed too: a subtree already gone through has nothing left to give.
    const std::uint64_t pass = ++relistWalks_;
    auto walk = [&](auto& self, const GameObject& go) -> void {
        if (go.relistWalk_ == pass) {
            met = true;
            return;
        }
        go.relistWalk_ = pass;
        for (auto& c : go.components_) {
            if (c->destroyed_ || !(c->hooks_.start || c->hooks_.update || c->hooks_.lateUpdate)) continue;
            if (c->relisting_) {
                met = true;
                continue;
            }
            c->relisting_ = true;
            (c->hooks_.update || !c->started_ ? updates : dropped).push_back(c.get());
            if (c->hooks_.lateUpdate) lateUpdates.push_back(c.get());
        }
        for (auto& child : go.children_) self(self, *child);
    };
    for (GameObject* o : relist_) {
        std::size_t u = updates.size(), l = lateUpdates.size(), d = dropped.size();
        met = false;
        walk(walk, *o);
        if (met && (updates.size() != u || lateUpdates.size() != l || dropped.size() != d)) apart = false;
        runs.push_back({{u, updates.size()}, {l, lateUpdates.size()}});
    }
    relist_.clear();
    if (updates.empty() && lateUpdates.empty() && dropped.empty()) return;  // nothing hooked moved
    for (auto* list : {&updates_, &lateUpdates_})
        std::erase_if(*list, [](const Component* c) { return c->relisting_; });
    std::erase_if(awake_, [](Component* c) {
        if (!c->relisting_) return false;
        c->inAwake_ = false;
        return true;
    });
    // pools put what they take back last: after everything, one comparison tells
    auto at = [](std::vector<Component*>& list, const Component* c) {
        return list.empty() || Before(list.back(), c) ? list.end()
                                                      : std::lower_bound(list.begin(), list.end(), c, Before);
    };
    bool awake = !awakeStale_;
    for (Component* c : updates) c->inAwake_ = awake && !c->passBy_;
    if (apart) {
        using Span = std::pair<std::size_t, std::size_t>;
        auto place = [&](std::vector<Component*>& list, const std::vector<Component*>& from, Span span) {
            if (span.first == span.second) return;
            auto first = from.begin() + static_cast<std::ptrdiff_t>(span.first);
            list.insert(at(list, *first), first, from.begin() + static_cast<std::ptrdiff_t>(span.second));
        };
        for (const auto& run : runs) {
            place(updates_, updates, run.updates);
            place(lateUpdates_, lateUpdates, run.lateUpdates);
            if (!awake) continue;
            auto& woke = moved_.awake;
            woke.clear();
            for (std::size_t i = run.updates.first; i < run.updates.second; ++i)
                if (updates[i]->inAwake_) woke.push_back(updates[i]);
            place(awake_, woke, {0, woke.size()});
        }
    } else {
        std::sort(updates.begin(), updates.end(), Before);
        std::sort(lateUpdates.begin(), lateUpdates.end(), Before);
        for (Component* c : updates) {
            updates_.insert(at(updates_, c), c);
            if (c->inAwake_) awake_.insert(at(awake_, c), c);
        }
        for (Component* c : lateUpdates) lateUpdates_.insert(at(lateUpdates_, c), c);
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

inline void Scene::RunUpdate(Component& component, const Walk& list) {
    Component* c = &component;
    if (!list.Runs(*c)) return;
    if (!c->started_) {
        c->started_ = true;
        c->RefreshPassBy();
        pruneUpdates_ = pruneUpdates_ || !c->hooks_.update;
        RunGuarded(faults_, *c, "Start", [c] { c->Start(); });
        if (!c->isActiveAndEnabled()) return;
    }
    RunGuarded(faults_, *c, "Update", [c] { c->Update(); });
}

void Scene::Update() {
    Walk list(*this, false);
    // The update list's order, without what it passes by (idle effects, components listed only for
    // Start or LateUpdate): the awake list, which nothing changes while the pass walks it, or the
    // list a nested pass took.
    bool whole = list.nested();
    if (!whole) PrepareAwake();
    Component* const* at = whole ? list.data() : awake_.data();
    Component* const* end = at + (whole ? list.size() : awake_.size());
    std::uint64_t wakes = wakes_;
    bool idle = false;
    for (; at < end; ++at) {
        Component* c = *at;
        if (c->passBy_) {
            idle = true;
            continue;
        }
        RunUpdate(*c, list);
        if (wakes_ == wakes || whole) continue;
        // something after it may have woken: the rest of the pass as the whole list has it
        whole = true;
        at = updates_.data() + (std::find(updates_.begin(), updates_.end(), c) - updates_.begin());
        end = updates_.data() + updates_.size();
    }
    // those found idle leave the awake list (a wake puts them back)
    if (idle && !list.nested())
        std::erase_if(awake_, [](Component* c) {
            if (!c->passBy_) return false;
            c->inAwake_ = false;
            return true;
        });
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
