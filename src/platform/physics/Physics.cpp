#include "platform/physics/Physics.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace engine {

void Physics::Shutdown() {
    shutdown_ = true;
    colliders_.clear();
    contacts_.clear();
    leaving_.clear();
}

void Physics::Add(Collider* c) {
    if (shutdown_) return;
    if (c->physicsId_ == 0) c->physicsId_ = nextId_++;
    if (std::find(colliders_.begin(), colliders_.end(), c) == colliders_.end()) colliders_.push_back(c);
}

void Physics::Remove(Collider* c) {
    if (shutdown_) return;
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), c), colliders_.end());
    auto touches = [c](const Pair& p) { return p.first == c || p.second == c; };
    for (const Pair& p : contacts_)
        if (touches(p)) leaving_.push_back(p);
    contacts_.erase(std::remove_if(contacts_.begin(), contacts_.end(), touches), contacts_.end());
}

void Physics::Forget(Collider* c) {
    if (shutdown_) return;
    Remove(c);
    // The collider is about to go: the others hear of it now, while it still exists.
    std::vector<Pair> mine;
    auto touches = [c](const Pair& p) { return p.first == c || p.second == c; };
    for (const Pair& p : leaving_)
        if (touches(p)) mine.push_back(p);
    leaving_.erase(std::remove_if(leaving_.begin(), leaving_.end(), touches), leaving_.end());
    for (const Pair& p : mine) {
        Collider* other = p.first == c ? p.second : p.first;
        Deliver(*other, *c, false);
    }
}

bool Physics::Touching(const Collider* a, const Collider* b) const {
    Pair p = Ordered(const_cast<Collider*>(a), const_cast<Collider*>(b));
    return std::binary_search(contacts_.begin(), contacts_.end(), p, Less{});
}

bool Physics::Related(const Collider& a, const Collider& b) {
    const GameObject* ga = &a.gameObject();
    const GameObject* gb = &b.gameObject();
    for (const GameObject* o = ga; o; o = o->parent())
        if (o == gb) return true;
    for (const GameObject* o = gb; o; o = o->parent())
        if (o == ga) return true;
    return false;
}

void Physics::Deliver(Collider& self, Collider& other, bool enter) {
    GameObject& go = self.gameObject();
    const auto& list = go.components();
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component* comp = list[i].get();
        if (!comp->isActiveAndEnabled()) continue;
        CallbackFaults& faults = go.scene().faults();
        if (enter) {
            RunGuarded(faults, *comp, "OnTriggerEnter", [&] { comp->OnTriggerEnter(other); });
        } else {
            RunGuarded(faults, *comp, "OnTriggerExit", [&] { comp->OnTriggerExit(other); });
        }
    }
}

void Physics::Step() {
    // Exits of colliders that turned off since the last step come first, so a re-activated
    // object leaves before it enters again.
    std::vector<Pair> left = std::move(leaving_);
    leaving_.clear();

    shapes_.clear();
    shapes_.reserve(colliders_.size());
    for (Collider* c : colliders_) shapes_.push_back(c->ComputeWorldShape());
    current_.clear();
    for (std::size_t i = 0; i < colliders_.size(); ++i)
        for (std::size_t j = i + 1; j < colliders_.size(); ++j) {
            Collider* a = colliders_[i];
            Collider* b = colliders_[j];
            if (!a->isTrigger && !b->isTrigger) continue;
            if (!Overlaps(shapes_[i], shapes_[j])) continue;
            if (Related(*a, *b)) continue;
            current_.push_back(Ordered(a, b));
        }
    std::sort(current_.begin(), current_.end(), Less{});

    std::vector<Pair> entered, exited;
    std::set_difference(current_.begin(), current_.end(), contacts_.begin(), contacts_.end(),
                        std::back_inserter(entered), Less{});
    std::set_difference(contacts_.begin(), contacts_.end(), current_.begin(), current_.end(),
                        std::back_inserter(exited), Less{});
    contacts_.swap(current_);

    // Callbacks may turn colliders off; those pairs then leave at the next step.
    auto live = [this](const Pair& p) {
        return std::binary_search(contacts_.begin(), contacts_.end(), p, Less{});
    };
    for (const Pair& p : left) {
        Deliver(*p.first, *p.second, false);
        Deliver(*p.second, *p.first, false);
    }
    for (const Pair& p : exited) {
        Deliver(*p.first, *p.second, false);
        Deliver(*p.second, *p.first, false);
    }
    for (const Pair& p : entered) {
        if (!live(p)) continue;
        Deliver(*p.first, *p.second, true);
        if (live(p)) Deliver(*p.second, *p.first, true);
    }
}

}  // namespace engine
