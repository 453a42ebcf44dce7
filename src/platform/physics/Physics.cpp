#include "platform/physics/Physics.h"

#include <algorithm>
#include <cmath>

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

void Physics::ChooseAxis() {
    glm::vec3 sum(0.0f), sumSq(0.0f);
    for (const Collider::WorldShape* s : shapes_) {
        glm::vec3 mid = (s->boundsMin + s->boundsMax) * 0.5f;
        sum += mid;
        sumSq += mid * mid;
    }
    glm::vec3 spread = sumSq - sum * sum / static_cast<float>(shapes_.size());
    axis_ = spread.x >= spread.y && spread.x >= spread.z ? 0 : spread.y >= spread.z ? 1 : 2;
}

void Physics::Step() {
    // Exits of colliders that turned off since the last step come first, so a re-activated
    // object leaves before it enters again.
    std::vector<Pair>& left = left_;
    left.clear();
    left.swap(leaving_);

    shapes_.clear();
    bool finite = true;
    for (Collider* c : colliders_) {
        shapes_.push_back(&c->worldShape());
        finite = finite && c->shapeFinite_;
    }
    current_.clear();
    auto consider = [this](std::size_t i, std::size_t j) {
        Collider* a = colliders_[i];
        Collider* b = colliders_[j];
        if (!a->isTrigger && !b->isTrigger) return;
        if (!Overlaps(*shapes_[i], *shapes_[j])) return;
        if (Related(*a, *b)) return;
        current_.push_back(Ordered(a, b));
    };
    // Sweep along the axis the colliders are most spread on: only pairs whose spans meet there
    // can overlap. The pairs are sorted by id below, so the order they are found in is free.
    if (finite && colliders_.size() > 2) {
        // Any axis finds the same pairs (a pair that overlaps meets on every axis), so the choice
        // is only looked at again now and then, or when the list changed.
        if (spans_.size() != colliders_.size() || ++stepsOnAxis_ >= 32) {
            ChooseAxis();
            stepsOnAxis_ = 0;
        }
        const int axis = axis_;
        // Last frame's order is nearly right: an insertion sort fixes it in about n steps. Ties
        // may fall either way; with finite bounds they make the same pairs.
        if (spans_.size() != colliders_.size()) {
            spans_.resize(colliders_.size());
            for (std::size_t i = 0; i < spans_.size(); ++i) spans_[i].index = i;
        }
        for (Span& span : spans_) {
            span.lo = shapes_[span.index]->boundsMin[axis];
            span.hi = shapes_[span.index]->boundsMax[axis];
        }
        for (std::size_t k = 1; k < spans_.size(); ++k) {
            Span moving = spans_[k];
            std::size_t m = k;
            for (; m > 0 && moving.lo < spans_[m - 1].lo; --m) spans_[m] = spans_[m - 1];
            spans_[m] = moving;
        }
        for (std::size_t k = 0; k < spans_.size(); ++k) {
            for (std::size_t m = k + 1; m < spans_.size() && spans_[m].lo <= spans_[k].hi; ++m)
                consider(std::min(spans_[k].index, spans_[m].index),
                         std::max(spans_[k].index, spans_[m].index));
        }
    } else {
        for (std::size_t i = 0; i < colliders_.size(); ++i)
            for (std::size_t j = i + 1; j < colliders_.size(); ++j) consider(i, j);
    }
    std::sort(current_.begin(), current_.end(), Less{});

    std::vector<Pair>& entered = entered_;
    std::vector<Pair>& exited = exited_;
    entered.clear();
    exited.clear();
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
