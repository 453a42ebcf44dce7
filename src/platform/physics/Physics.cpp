#include "platform/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <glm/gtc/type_ptr.hpp>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace engine {

void Physics::Shutdown() {
    shutdown_ = true;
    colliders_.clear();
    spans_.clear();
    contacts_.clear();
    foundBeforeHolds_ = false;
    leaving_.clear();
}

void Physics::Add(Collider* c) {
    if (shutdown_) return;
    if (c->physicsId_ == 0) c->physicsId_ = nextId_++;
    if (std::find(colliders_.begin(), colliders_.end(), c) != colliders_.end()) return;
    c->listedAt_ = nextListed_++;
    colliders_.push_back(c);
    spans_.push_back(Span{0, 0, c, false});
}

void Physics::Remove(Collider* c) {
    if (shutdown_) return;
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), c), colliders_.end());
    std::erase_if(spans_, [c](const Span& s) { return s.collider == c; });
    auto touches = [c](const Pair& p) { return p.first == c || p.second == c; };
    for (const Pair& p : contacts_)
        if (touches(p)) {
            leaving_.push_back(p);
            foundBeforeHolds_ = false;
        }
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

int Physics::Depth(const Collider& c) {
    const GameObject& go = c.gameObject();
    std::uint64_t revision = go.scene().structureRevision();  // every change of a parent moves it
    if (c.depthRevision_ != revision) {
        int depth = 0;
        for (const GameObject* o = go.parent(); o; o = o->parent()) ++depth;
        c.depth_ = depth;
        c.depthRevision_ = revision;
    }
    return c.depth_;
}

bool Physics::Related(const Collider& a, const Collider& b) {
    // One is the other or above it: then it is as many steps up from the other as the depths differ.
    const GameObject* ga = &a.gameObject();
    const GameObject* gb = &b.gameObject();
    int da = Depth(a), db = Depth(b);
    if (da < db) {
        std::swap(ga, gb);
        std::swap(da, db);
    }
    for (; da > db; --da) ga = ga->parent();
    return ga == gb;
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
    for (const Span& span : spans_) {
        const Collider::WorldShape& s = span.collider->shape_;
        glm::vec3 mid = (s.boundsMin + s.boundsMax) * 0.5f;
        sum += mid;
        sumSq += mid * mid;
    }
    glm::vec3 spread = sumSq - sum * sum / static_cast<float>(spans_.size());
    axis_ = spread.x >= spread.y && spread.x >= spread.z ? 0 : spread.y >= spread.z ? 1 : 2;
}

namespace {

// Overlaps for two spheres whose bounds are finite (so are their centres and radii): the cores
// are single points there, and the segment test comes down to the same operations as these.
bool SpheresOverlap(const Collider::WorldShape& x, const Collider::WorldShape& y) {
    const glm::vec3 &xlo = x.boundsMin, &xhi = x.boundsMax, &ylo = y.boundsMin, &yhi = y.boundsMax;
    if (xhi.x < ylo.x || xhi.y < ylo.y || xhi.z < ylo.z || yhi.x < xlo.x || yhi.y < xlo.y || yhi.z < xlo.z)
        return false;
    glm::vec3 d = x.a - y.a;
    float r = x.radius + y.radius;
    return glm::dot(d, d) <= r * r;
}

}  // namespace

void Physics::Consider(Collider* a, Collider* b) {
    // The shape tests are made in the order the colliders are listed in.
    if (a->listedAt_ > b->listedAt_) std::swap(a, b);
    bool spheres = a->kind_ == Collider::Shape::Sphere && b->kind_ == Collider::Shape::Sphere &&
                   a->shapeFinite_ && b->shapeFinite_;
    if (!(spheres ? SpheresOverlap(a->shape_, b->shape_) : Overlaps(a->shape_, b->shape_))) return;
    if (Related(*a, *b)) return;
    found_.push_back(Ordered(a, b));
}

[[gnu::always_inline]] inline void Physics::ConsiderSpheres(Collider* a, Collider* b) {
    // Every shape is finite in a sweep; SpheresOverlap is symmetric, so the listed order is free.
    if (!SpheresOverlap(a->shape_, b->shape_) || Related(*a, *b)) return;
    found_.push_back(Ordered(a, b));
}

void Physics::SortIn(std::size_t k) {
    Span moving = spans_[k];
    std::size_t m = k;
    for (; m > 0 && moving.lo < spans_[m - 1].lo; --m) spans_[m] = spans_[m - 1];
    spans_[m] = moving;
}

void Physics::Sweep(bool finite) {
    const std::size_t n = spans_.size();
    if (!finite || n <= 2) {
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = i + 1; j < n; ++j)
                if (spans_[i].trigger || spans_[j].trigger) Consider(spans_[i].collider, spans_[j].collider);
        return;
    }
    // Any axis finds the same pairs (a pair that overlaps meets on every axis), so the choice
    // is only looked at again now and then.
    if (stepsOnAxis_ < 0 || ++stepsOnAxis_ >= 64) {
        int was = axis_;
        ChooseAxis();
        stepsOnAxis_ = 0;
        if (axis_ != was) {
            for (Span& span : spans_) {
                span.lo = glm::value_ptr(span.collider->shape_.boundsMin)[axis_];
                span.hi = glm::value_ptr(span.collider->shape_.boundsMax)[axis_];
            }
            for (std::size_t k = 1; k < n; ++k)
                if (spans_[k].lo < spans_[k - 1].lo) SortIn(k);
        }
    }
    // Only pairs whose spans meet on the axis can overlap, and only those with a trigger count:
    // a collider that is none looks only at the triggers after it. From the end, so those are
    // at hand, the nearest last.
    triggers_.clear();
    for (std::size_t k = n; k-- > 0;) {
        const Span& x = spans_[k];
        if (x.trigger) {
            for (std::size_t m = k + 1; m < n && spans_[m].lo <= x.hi; ++m) {
                if (x.sphere && spans_[m].sphere) {
                    ConsiderSpheres(x.collider, spans_[m].collider);
                } else {
                    Consider(x.collider, spans_[m].collider);
                }
            }
            triggers_.push_back(k);
        } else {
            for (std::size_t t = triggers_.size(); t-- > 0 && spans_[triggers_[t]].lo <= x.hi;) {
                const Span& y = spans_[triggers_[t]];
                if (x.sphere && y.sphere) {
                    ConsiderSpheres(x.collider, y.collider);
                } else {
                    Consider(x.collider, y.collider);
                }
            }
        }
    }
}

void Physics::Step() {
    // Exits of colliders that turned off since the last step come first, so a re-activated
    // object leaves before it enters again.
    std::vector<Pair>& left = left_;
    left.clear();
    left.swap(leaving_);

    bool finite = true;
    const std::size_t n = spans_.size();  // refreshing a shape adds or removes no collider
    for (std::size_t k = 0; k < n; ++k) {
        Span& span = spans_[k];
        const Collider& c = *span.collider;
        // worldShape(), inlined: most colliders keep theirs
        unsigned long long version = c.gameObject().transform().worldVersion();
        if (!c.ShapeCurrent(version)) c.Refresh(version);
        finite = finite && c.shapeFinite_;
        span.lo = glm::value_ptr(c.shape_.boundsMin)[axis_];
        span.hi = glm::value_ptr(c.shape_.boundsMax)[axis_];
        span.trigger = c.isTrigger;
        span.sphere = c.kind_ == Collider::Shape::Sphere;
        // Last step's order is nearly right: an insertion sort fixes it in about n steps. Ties
        // may fall either way; with finite bounds they make the same pairs.
        if (k > 0 && span.lo < spans_[k - 1].lo) SortIn(k);
    }
    found_.clear();
    Sweep(finite);

    std::vector<Pair>& entered = entered_;
    std::vector<Pair>& exited = exited_;
    entered.clear();
    exited.clear();
    // The same pairs found in the same order as by the last step: the contacts are those it left.
    if (!foundBeforeHolds_ || found_ != foundBefore_) {
        // A trigger's pairs are found together, mostly in order already: an insertion sort does
        // less here than a general one.
        current_.assign(found_.begin(), found_.end());
        for (std::size_t k = 1; k < current_.size(); ++k) {
            Pair moving = current_[k];
            std::size_t m = k;
            for (; m > 0 && Less{}(moving, current_[m - 1]); --m) current_[m] = current_[m - 1];
            current_[m] = moving;
        }
        if (current_ != contacts_) {
            std::set_difference(current_.begin(), current_.end(), contacts_.begin(), contacts_.end(),
                                std::back_inserter(entered), Less{});
            std::set_difference(contacts_.begin(), contacts_.end(), current_.begin(), current_.end(),
                                std::back_inserter(exited), Less{});
            contacts_.swap(current_);
        }
    }
    found_.swap(foundBefore_);
    foundBeforeHolds_ = true;  // until something else edits the contacts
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
