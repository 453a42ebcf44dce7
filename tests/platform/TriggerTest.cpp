#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "support/GameFixture.h"

namespace {

// Notes the trigger callbacks its object receives.
class Contacts : public engine::Component {
public:
    // The line starts with the receiving object, so one contact gives two lines, one from each
    // side.
    void OnTriggerEnter(engine::Collider& other) override {
        journal->push_back(Name() + " enter " + other.gameObject().name());
    }
    void OnTriggerExit(engine::Collider& other) override {
        journal->push_back(Name() + " exit " + other.gameObject().name());
    }
    std::string Name() const { return gameObject().name(); }
    // Make sets this right after adding the component. The callbacks use it unchecked, so it must
    // be set before a frame can bring a contact.
    std::vector<std::string>* journal = nullptr;
};

// Whether one object is the other or above it.
bool Related(const engine::GameObject& a, const engine::GameObject& b) {
    for (const engine::GameObject* o = &a; o; o = o->parent())
        if (o == &b) return true;
    for (const engine::GameObject* o = &b; o; o = o->parent())
        if (o == &a) return true;
    return false;
}

class TriggerTest : public GameFixture {
protected:
    // The step's contacts must be exactly the pairs that trying every pair finds.
    void ExpectThePairsOfTryingEveryPair(const std::vector<engine::SphereCollider*>& balls, int frame) {
        std::size_t expected = 0;
        for (std::size_t i = 0; i < balls.size(); ++i)
            for (std::size_t j = i + 1; j < balls.size(); ++j) {
                engine::SphereCollider* a = balls[i];
                engine::SphereCollider* b = balls[j];
                bool live = a->gameObject().activeInHierarchy() && b->gameObject().activeInHierarchy();
                bool want = live && (a->isTrigger || b->isTrigger) &&
                            engine::Overlaps(a->ComputeWorldShape(), b->ComputeWorldShape()) &&
                            !Related(a->gameObject(), b->gameObject());
                expected += want ? 1 : 0;
                EXPECT_EQ(eng->physics().Touching(a, b), want) << "frame " << frame << ": " << i << "-" << j;
            }
        EXPECT_EQ(eng->physics().contactCount(), expected) << "frame " << frame;
    }
    template <class C>
    C* Make(const std::string& name, glm::vec3 pos, bool trigger = true,
            engine::GameObject* parent = nullptr) {
        engine::GameObject* go = eng->scene().Create(name, parent);
        go->transform().SetLocalPosition(pos);
        auto* c = go->AddComponent<C>();
        c->isTrigger = trigger;
        go->AddComponent<Contacts>()->journal = &journal;
        return c;
    }
    std::vector<std::string> Take() { return std::exchange(journal, {}); }
    std::vector<std::string> journal;
};

using Lines = std::vector<std::string>;

TEST_F(TriggerTest, EnterOnceWhileInsideAndExitOnceAfter) {
    auto* zone = Make<engine::SphereCollider>("Zone", {0, 0, 0});
    zone->radius = 1.0f;
    auto* mover = Make<engine::SphereCollider>("Mover", {5, 0, 0}, false);
    mover->radius = 0.5f;
    Frames(2);
    EXPECT_TRUE(Take().empty());
    mover->transform().SetPosition({1.4f, 0, 0});  // touching: 1.4 < 1.0 + 0.5
    Frames(3);
    // Three frames of contact give a single enter for each side, with the zone's line first.
    EXPECT_EQ(Take(), (Lines{"Zone enter Mover", "Mover enter Zone"}));
    mover->transform().SetPosition({0.2f, 0, 0});
    Frames(3);
    EXPECT_TRUE(Take().empty());
    // The radii add up to 1.5, so 1.6 is just outside, as 1.4 was just inside.
    mover->transform().SetPosition({1.6f, 0, 0});
    Frames(3);
    EXPECT_EQ(Take(), (Lines{"Zone exit Mover", "Mover exit Zone"}));
}

TEST_F(TriggerTest, DeactivatedObjectsLeaveAndEnterAgain) {
    Make<engine::SphereCollider>("Zone", {0, 0, 0});
    auto* mover = Make<engine::SphereCollider>("Mover", {0.5f, 0, 0}, false);
    Frames(1);
    EXPECT_EQ(Take(), (Lines{"Zone enter Mover", "Mover enter Zone"}));
    mover->gameObject().SetActive(false);
    Frames(1);
    EXPECT_EQ(Take(), (Lines{"Zone exit Mover"}));  // the inactive side hears nothing
    Frames(2);
    EXPECT_TRUE(Take().empty());
    mover->gameObject().SetActive(true);
    Frames(1);
    EXPECT_EQ(Take(), (Lines{"Zone enter Mover", "Mover enter Zone"}));
    // off and on within one frame still counts as leaving and coming back
    mover->gameObject().SetActive(false);
    mover->gameObject().SetActive(true);
    Frames(1);
    // The positions never change here, so a check of the overlap alone would miss this. The old
    // contact is closed for both sides before the new one opens.
    EXPECT_EQ(Take(), (Lines{"Zone exit Mover", "Mover exit Zone", "Zone enter Mover", "Mover enter Zone"}));
}

TEST_F(TriggerTest, DestroyedObjectLeavesWhileItStillExists) {
    Make<engine::SphereCollider>("Zone", {0, 0, 0});
    auto* mover = Make<engine::SphereCollider>("Mover", {0.5f, 0, 0}, false);
    Frames(1);
    // Drops the enter lines, which are not the subject here.
    Take();
    engine::GameObject::Destroy(&mover->gameObject());
    Frames(2);
    // The zone's callback reads the other object's name, so the exit must be sent before the mover
    // is freed. The second frame must not send it again.
    EXPECT_EQ(Take(), (Lines{"Zone exit Mover"}));
    // No pair may stay behind that still refers to the destroyed collider.
    EXPECT_EQ(eng->physics().contactCount(), 0u);
}

TEST_F(TriggerTest, PairsNeedATriggerAndUnrelatedObjects) {
    Make<engine::SphereCollider>("SolidA", {0, 0, 0}, false);
    Make<engine::SphereCollider>("SolidB", {0.2f, 0, 0}, false);
    auto* worker = Make<engine::SphereCollider>("Worker", {20, 0, 0});
    // Placed 0.3 from its parent, so the hand sits at x 20.3, inside the worker. Both are
    // triggers, yet an object and its descendant make no pair. The two solids overlap as well but
    // lack a trigger.
    Make<engine::CapsuleCollider>("Hand", {0.3f, 0, 0}, true, &worker->gameObject());
    Frames(2);
    EXPECT_TRUE(Take().empty());
}

struct ShapeCase {
    const char* name;
    glm::vec3 otherPos;
    // Turns the capsule only; the small box stays upright.
    glm::vec3 otherRot;
    // One answer for both pairs, so each position has to suit the capsule as well as the small
    // box.
    bool touching;
};

class TriggerShapes : public TriggerTest, public ::testing::WithParamInterface<ShapeCase> {};

// A 2 x 1 x 1 box at the origin turned 45 degrees about y, against a capsule (radius 0.25,
// height 2, along y) and against a small box.
TEST_P(TriggerShapes, OverlapTests) {
    const ShapeCase& c = GetParam();
    auto* box = Make<engine::BoxCollider>("Box", {0, 0, 0});
    box->size = {2, 1, 1};
    box->transform().SetEulerAngles({0, 45, 0});
    auto* cap = Make<engine::CapsuleCollider>("Capsule", c.otherPos, false);
    cap->radius = 0.25f;
    cap->height = 2.0f;
    cap->transform().SetEulerAngles(c.otherRot);
    // The box pair is a copy of the first scene moved 30 along z, so one set of positions serves
    // both.
    auto* small = Make<engine::BoxCollider>("Small", c.otherPos + glm::vec3(0, 0, 30), false);
    small->size = glm::vec3(0.5f);
    auto* probe = Make<engine::BoxCollider>("BigProbe", glm::vec3(0, 0, 30), true);
    probe->size = {2, 1, 1};
    probe->transform().SetEulerAngles({0, 45, 0});
    // No frame is needed, as the shapes are computed on the spot. For example, (1.06, 0, -1.06) is
    // 1.5 from the centre: the capsule begins at 1.25 and the small box at about 1.15, both beyond
    // the box's end at 1.
    EXPECT_EQ(engine::Overlaps(box->ComputeWorldShape(), cap->ComputeWorldShape()), c.touching) << c.name;
    EXPECT_EQ(engine::Overlaps(probe->ComputeWorldShape(), small->ComputeWorldShape()), c.touching) << c.name;
}

// The box's long axis runs along (0.707, 0, -0.707), half-length 1; its side axis along
// (0.707, 0, 0.707), half-width 0.5; its top is at y 0.5. The capsule reaches 0.25 out, the small
// box about 0.35 along those diagonals.
INSTANTIATE_TEST_SUITE_P(
    Cases, TriggerShapes,
    ::testing::Values(ShapeCase{"0.1 past the long end", {0.78f, 0, -0.78f}, {0, 0, 0}, true},
                      ShapeCase{"0.5 past the long end", {1.06f, 0, -1.06f}, {0, 0, 0}, false},
                      ShapeCase{"0.42 past the side", {0.65f, 0, 0.65f}, {0, 0, 0}, false},
                      ShapeCase{"inside the side", {0.35f, 0, 0.35f}, {0, 0, 0}, true},
                      ShapeCase{"lying just over it", {0, 0.7f, 0}, {0, 0, 90}, true},
                      ShapeCase{"high above", {0, 1.5f, 0}, {0, 0, 90}, false}));

TEST_F(TriggerTest, CapsulesAndSpheresMeasureFromTheirCore) {
    auto* cap = Make<engine::CapsuleCollider>("Capsule", {0, 0, 0});
    cap->radius = 0.5f;
    cap->height = 4.0f;  // core from y -1.5 to 1.5
    auto* s = Make<engine::SphereCollider>("Ball", {0, 2.4f, 0}, false);
    s->radius = 0.5f;
    // The ball's centre is 0.9 above the end of the core, less than the two radii together, 1.0.
    // At y 2.6 the distance is 1.1 and they part.
    EXPECT_TRUE(engine::Overlaps(cap->ComputeWorldShape(), s->ComputeWorldShape()));
    s->transform().SetPosition({0, 2.6f, 0});
    EXPECT_FALSE(engine::Overlaps(cap->ComputeWorldShape(), s->ComputeWorldShape()));
    // Beside the core the distance is measured sideways: 0.9 again, so they touch.
    s->transform().SetPosition({0.9f, 1.0f, 0});
    EXPECT_TRUE(engine::Overlaps(cap->ComputeWorldShape(), s->ComputeWorldShape()));
    // scale grows the volumes
    s->transform().SetPosition({0, 3.0f, 0});
    s->transform().SetLocalScale(glm::vec3(2.0f));
    // The doubled ball has radius 1.0, and its centre is 1.5 above the core's end. That is exactly
    // the sum of the radii, so shapes that just meet count as overlapping.
    EXPECT_TRUE(engine::Overlaps(cap->ComputeWorldShape(), s->ComputeWorldShape()));
}

// Stricter than comparing floats: 0.0 and -0.0 differ here, and padding bytes would count as well.
// The kept shape must be the very result of a fresh computation.
bool SameBytes(const engine::Collider::WorldShape& x, const engine::Collider::WorldShape& y) {
    return std::memcmp(&x, &y, sizeof x) == 0;
}

// The cached world shape against every kind of change that can move it without touching the
// collider's own transform, and the trigger result of each step.
TEST_F(TriggerTest, CachedShapesFollowEveryChangeAbove) {
    auto* zone = Make<engine::SphereCollider>("Zone", {0, 0, -3});
    zone->radius = 1.0f;
    engine::GameObject* body = eng->scene().Create("Body");
    body->transform().SetLocalPosition({10, 0, 0});
    engine::GameObject* arm = eng->scene().Create("Arm", body);
    engine::GameObject* stand = eng->scene().Create("Stand");
    stand->transform().SetLocalPosition({0, 0, -3});
    // The hand sits at its arm's origin, so moving the arm or the body moves it while its own
    // transform stays untouched. It touches the zone when their centres are within 1.5.
    auto* hand = Make<engine::SphereCollider>("Hand", {0, 0, 0}, false, arm);
    hand->radius = 0.5f;
    engine::Transform& ht = hand->transform();
    struct Step {
        const char* what;
        std::function<void()> change;
        bool touching;
    };
    // Turning y by 90 degrees takes local (3, 0, 0) to (0, 0, -3), the zone's centre.
    const std::vector<Step> steps = {
        {"far", [] {}, false},
        {"parent moved twice, looked at in between",
         [&] {
             arm->transform().SetLocalPosition({0, 0, -3});
             (void)ht.position();
             body->transform().SetPosition({0, 0, 0});
         },
         true},
        {"parent moved away",
         [&] {
             arm->transform().SetLocalPosition({3, 0, 0});
         },
         false},
        {"grandparent turned",
         [&] {
             body->transform().SetLocalEulerAngles({0, 90, 0});
         },
         true},
        {"parent further out",
         [&] {
             // Turned by the body, the arm's 6 puts the hand at (0, 0, -6), 3 away from the zone.
             arm->transform().SetLocalPosition({6, 0, 0});
         },
         false},
        {"grandparent scaled", [&] { body->transform().SetLocalScale(glm::vec3(0.5f)); }, true},
        {"grandparent scaled back", [&] { body->transform().SetLocalScale(glm::vec3(1.0f)); }, false},
        {"own scale grows the radius", [&] { ht.SetLocalScale(glm::vec3(5.0f)); }, true},
        {"own scale back", [&] { ht.SetLocalScale(glm::vec3(1.0f)); }, false},
        {"radius field", [&] { hand->radius = 2.5f; }, true},
        {"radius field back", [&] { hand->radius = 0.5f; }, false},
        {"center field",
         [&] {
             // The offset turns with the body: (-3, 0, 0) becomes (0, 0, 3), which moves the
             // sphere from z -6 to the zone's centre.
             hand->center = {-3, 0, 0};
         },
         true},
        {"center field back",
         [&] {
             hand->center = {0, 0, 0};
         },
         false},
        {"re-parented onto the stand", [&] { ht.SetParent(&stand->transform(), false); }, true},
        {"re-parented back", [&] { ht.SetParent(&arm->transform(), false); }, false},
        {"moved while inactive",
         [&] {
             body->SetActive(false);
             // This puts the hand on the zone, but an inactive collider touches nothing. The next
             // step shows that the move was not lost.
             arm->transform().SetLocalPosition({3, 0, 0});
         },
         false},
        {"active again where it was moved to", [&] { body->SetActive(true); }, true},
    };
    for (const Step& step : steps) {
        step.change();
        // Touching reports what the last physics step found, so a frame must run after each
        // change.
        Frames(1);
        EXPECT_EQ(eng->physics().Touching(zone, hand), step.touching) << step.what;
        // This must hold in the inactive step too, when the hand takes part in no contact.
        EXPECT_TRUE(SameBytes(hand->worldShape(), hand->ComputeWorldShape())) << step.what;
        EXPECT_TRUE(SameBytes(zone->worldShape(), zone->ComputeWorldShape())) << step.what;
    }
}

// The step makes a sphere's shape its own way (a column at a time): it must be the bytes the
// plain formula gives, zeros of either sign, values out of range, no numbers and sums that
// cancel among them.
TEST_F(TriggerTest, SphereShapesAreThoseOfThePlainFormula) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        glm::vec3 position, center, turn, scale;
    };
    const std::vector<Case> cases = {
        {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
        {{-0.0f, 0, -0.0f}, {-0.0f, -0.0f, 0}, {0, 180, 0}, {1, 1, 1}},
        {{3.5f, -2, 7}, {0, 0.5f, 0}, {10, 33, -70}, {0.5f, 2, -1}},
        {{1e30f, -1e-30f, 4}, {1e-20f, 0, -1e20f}, {0, 90, 0}, {3, 3, 3}},
        {{inf, 0, 0}, {0, 0.5f, 0}, {0, 0, 0}, {1, 1, 1}},
        {{0, nan, 0}, {0, 0, 0}, {0, 45, 0}, {1, 1, 1}},
        {{1, 2, 3}, {nan, 0, 0}, {0, 0, 0}, {0, 0, 0}},
        {{1, 0.5f, 1}, {1e8f, 3, -1e8f}, {0, 45, 0}, {1, 1, 1}},  // the order of the sums shows
    };
    engine::GameObject* holder = eng->scene().Create("Holder");
    holder->transform().SetLocalEulerAngles({0, 30, 5});
    holder->transform().SetLocalScale({2, -1, 0.5f});
    holder->transform().SetLocalPosition({-4, 1, 9});
    auto* ball = Make<engine::SphereCollider>("Ball", {0, 0, 0}, false, holder);
    ball->radius = 0.45f;
    for (const Case& c : cases) {
        ball->transform().SetLocalPosition(c.position);
        ball->transform().SetLocalEulerAngles(c.turn);
        ball->transform().SetLocalScale(c.scale);
        ball->center = c.center;
        Frames(1);
        EXPECT_TRUE(SameBytes(ball->worldShape(), ball->ComputeWorldShape()))
            << c.position.x << " " << c.position.y << " " << c.center.x << " " << c.center.y;
    }
}

// Colliders crossing each other every frame: the sweep (kept sorted from frame to frame) finds
// exactly the pairs that trying every pair finds.
TEST_F(TriggerTest, SweepFindsThePairsOfTryingEveryPair) {
    std::vector<engine::SphereCollider*> balls;
    for (int i = 0; i < 24; ++i) {
        auto* b =
            Make<engine::SphereCollider>("B" + std::to_string(i), {static_cast<float>(i), 0, 0}, i % 3 == 0);
        b->radius = 0.3f + 0.05f * static_cast<float>(i % 4);
        balls.push_back(b);
    }
    for (int frame = 0; frame < 60; ++frame) {
        for (int i = 0; i < 24; ++i) {
            float speed = static_cast<float>((i % 5) - 2) * 0.37f;
            float x = static_cast<float>(i) + speed * static_cast<float>(frame);
            balls[static_cast<std::size_t>(i)]->transform().SetPosition(
                {x, 0.1f * static_cast<float>(i % 2), 0});
        }
        if (frame == 30) balls[5]->gameObject().SetActive(false);  // the list shrinks mid-run
        Frames(1);
        ExpectThePairsOfTryingEveryPair(balls, frame);
    }
    Take();
}

// What the step keeps from one frame to the next (the span order, the pairs found, the depths
// of the objects) against changes between frames: colliders turned off and on, trigger flags and
// radii changed, objects put under others and back. Each frame must hold exactly the pairs that
// trying every pair finds.
TEST_F(TriggerTest, KeptStateFollowsTogglesFlagsAndParents) {
    std::vector<engine::SphereCollider*> balls;
    for (int i = 0; i < 16; ++i) {
        auto* b = Make<engine::SphereCollider>("B" + std::to_string(i), {0.6f * static_cast<float>(i), 0, 0},
                                               i % 4 == 0);
        b->radius = 0.4f;
        balls.push_back(b);
    }
    auto ball = [&](int i) { return balls[static_cast<std::size_t>(i)]; };
    for (int frame = 0; frame < 80; ++frame) {
        for (int i = 0; i < 16; ++i) {
            if (ball(i)->transform().parent()) continue;  // rides on its parent
            float x = 0.6f * static_cast<float>(i) + 0.05f * static_cast<float>(frame * ((i % 3) - 1));
            ball(i)->transform().SetPosition({x, 0, 0});
        }
        if (frame % 7 == 3) ball(frame % 16)->gameObject().SetActive(false);
        if (frame % 7 == 5) ball((frame - 2) % 16)->gameObject().SetActive(true);
        if (frame % 5 == 1) ball((frame * 3) % 16)->isTrigger = !ball((frame * 3) % 16)->isTrigger;
        if (frame % 6 == 2) ball((frame * 5) % 16)->radius = frame % 12 == 2 ? 0.9f : 0.4f;
        if (frame == 20) ball(3)->transform().SetParent(&ball(4)->transform());   // now related
        if (frame == 30) ball(3)->transform().SetParent(nullptr);                 // no longer
        if (frame == 40) ball(9)->transform().SetParent(&ball(8)->transform());   // under a sibling
        if (frame == 45) ball(10)->transform().SetParent(&ball(9)->transform());  // two down
        if (frame == 55) ball(9)->transform().SetParent(nullptr);                 // 10 goes along
        Frames(1);
        ExpectThePairsOfTryingEveryPair(balls, frame);
    }
}

// A pair that stays found step after step still ends when one side stops being a trigger, and
// when one object is put under the other.
TEST_F(TriggerTest, SteadyPairEndsOnFlagAndParentChanges) {
    auto* zone = Make<engine::SphereCollider>("Zone", {0, 0, 0});
    auto* ball = Make<engine::SphereCollider>("Ball", {0.5f, 0, 0}, false);
    Make<engine::SphereCollider>("Far", {50, 0, 0}, false);  // three: the sweep runs
    Frames(3);
    EXPECT_EQ(Take(), (Lines{"Zone enter Ball", "Ball enter Zone"}));
    zone->isTrigger = false;
    Frames(2);
    EXPECT_EQ(Take(), (Lines{"Zone exit Ball", "Ball exit Zone"}));
    zone->isTrigger = true;
    Frames(2);
    EXPECT_EQ(Take(), (Lines{"Zone enter Ball", "Ball enter Zone"}));
    ball->transform().SetParent(&zone->transform());  // stays where it is, now part of the zone
    Frames(2);
    EXPECT_EQ(Take(), (Lines{"Zone exit Ball", "Ball exit Zone"}));
    ball->transform().SetParent(nullptr);
    Frames(2);
    EXPECT_EQ(Take(), (Lines{"Zone enter Ball", "Ball enter Zone"}));
}

// A collider whose shape is no number (a NaN position) or unbounded (an infinite radius) sends
// the step back to trying every pair: a sweep could not keep the others in order around it.
TEST_F(TriggerTest, ShapesThatAreNoNumberFallBackToEveryPair) {
    std::vector<engine::SphereCollider*> balls;
    for (int i = 0; i < 12; ++i) {
        auto* b =
            Make<engine::SphereCollider>("B" + std::to_string(i), {static_cast<float>(i), 0, 0}, i % 2 == 0);
        b->radius = 0.45f;
        balls.push_back(b);
    }
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (int frame = 0; frame < 30; ++frame) {
        for (int i = 0; i < 12; ++i) {
            float speed = static_cast<float>((i % 3) - 1) * 0.3f;
            balls[static_cast<std::size_t>(i)]->transform().SetPosition(
                {static_cast<float>(i) + speed * static_cast<float>(frame), 0, 0});
        }
        if (frame >= 10 && frame < 20) balls[6]->transform().SetPosition({nan, 0, 0});
        balls[9]->radius = frame >= 15 ? std::numeric_limits<float>::infinity() : 0.45f;
        Frames(1);
        std::size_t expected = 0;
        for (std::size_t i = 0; i < balls.size(); ++i)
            for (std::size_t j = i + 1; j < balls.size(); ++j) {
                bool want = (balls[i]->isTrigger || balls[j]->isTrigger) &&
                            engine::Overlaps(balls[i]->ComputeWorldShape(), balls[j]->ComputeWorldShape());
                expected += want ? 1 : 0;
                EXPECT_EQ(eng->physics().Touching(balls[i], balls[j]), want)
                    << "frame " << frame << ": " << i << "-" << j;
            }
        EXPECT_EQ(eng->physics().contactCount(), expected) << "frame " << frame;
    }
    Take();
}

}  // namespace
