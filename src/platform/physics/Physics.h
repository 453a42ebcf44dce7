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
    // The number of objects above the collider's.
    static int Depth(const Collider& c);
    // The sweep axis: the one the colliders' centres spread most on.
    void ChooseAxis();
    // Moves spans_[k], which starts before spans_[k - 1], back to its place among those before it
    // (which are in order).
    void SortIn(std::size_t k);
    void Sweep(bool finite);
    // Adds the pair to the step's contacts if it counts; `a` is the one listed first.
    void Consider(Collider* a, Collider* b);
    // Consider for two spheres whose shapes are finite.
    void ConsiderSpheres(Collider* a, Collider* b);
    static void Deliver(Collider& self, Collider& other, bool enter);

    std::vector<Collider*> colliders_;
    std::vector<Pair> contacts_;  // sorted
    // The pairs the last step found, in the order it found them; while nothing else changed the
    // contacts, they are these pairs sorted.
    std::vector<Pair> foundBefore_;
    bool foundBeforeHolds_ = false;
    std::vector<Pair> leaving_;  // pairs of colliders that turned off, exits still to deliver
    // the step's working lists, kept so a steady frame allocates nothing
    std::vector<Pair> found_, current_, left_, entered_, exited_;
    // The colliders with their extents on the sweep axis, by their start. The order is kept
    // between steps (and through additions and removals), so it is nearly right each time.
    struct Span {
        float lo = 0, hi = 0;
        Collider* collider = nullptr;
        bool trigger = false;
        bool sphere = false;
    };
    std::vector<Span> spans_;
    std::vector<std::size_t> triggers_;  // the sweep's triggers still ahead, by place in spans_
    int axis_ = 0;
    int stepsOnAxis_ = -1;  // negative before the first choice
    bool shutdown_ = false;
    unsigned long long nextId_ = 1;
    unsigned long long nextListed_ = 1;
};

}  // namespace engine
