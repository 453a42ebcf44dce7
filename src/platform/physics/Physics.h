#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "platform/physics/Collider.h"

namespace engine {

// Trigger volumes, computed once per frame. A pair counts when at least one of the two colliders
// is a trigger and neither object is the other or an ancestor of it (a worker's hand does not
// trigger the worker). Enter and exit go to every active and enabled component of both objects.
// A collider that turns off (object deactivated, disabled, destroyed) leaves its pairs: the
// others get their exit at the next step, and entering again on re-activation is a fresh enter.
class Physics {
public:
    Physics() = default;
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    void Add(Collider* c);
    // Turned off: its pairs end at the next step.
    void Remove(Collider* c);
    // Gone for good: nothing may call it again.
    void Forget(Collider* c);

    void Step();
    // The scene is being torn down: no more callbacks, and colliders may go in any order.
    void Shutdown();

    std::size_t colliderCount() const { return colliders_.size(); }
    // The colliders that count now (active and enabled).
    const std::vector<Collider*>& colliders() const { return colliders_; }
    std::size_t contactCount() const { return contacts_.size(); }
    bool Touching(const Collider* a, const Collider* b) const;

private:
    using Pair = std::pair<Collider*, Collider*>;
    static Pair Ordered(Collider* a, Collider* b) {
        return a->physicsId_ < b->physicsId_ ? Pair{a, b} : Pair{b, a};
    }
    struct Less {
        bool operator()(const Pair& x, const Pair& y) const {
            if (x.first->physicsId_ != y.first->physicsId_) return x.first->physicsId_ < y.first->physicsId_;
            return x.second->physicsId_ < y.second->physicsId_;
        }
    };
    static bool Related(const Collider& a, const Collider& b);
    // The sweep axis: the one the colliders' centres spread most on.
    void ChooseAxis();
    static void Deliver(Collider& self, Collider& other, bool enter);

    std::vector<Collider*> colliders_;
    std::vector<Pair> contacts_;  // sorted
    std::vector<Pair> leaving_;   // pairs of colliders that turned off, exits still to deliver
    std::vector<const Collider::WorldShape*> shapes_;  // each collider's cached shape
    std::vector<Pair> current_;
    // the step's working lists, kept so a steady frame allocates nothing
    std::vector<Pair> left_, entered_, exited_;
    // the colliders' extents on the sweep axis, by their start; the order is kept between steps
    struct Span {
        float lo = 0, hi = 0;
        std::size_t index = 0;
    };
    std::vector<Span> spans_;
    int axis_ = 0;
    int stepsOnAxis_ = 0;
    bool shutdown_ = false;
    unsigned long long nextId_ = 1;
};

}  // namespace engine
