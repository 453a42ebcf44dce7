#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

#include "platform/Engine.h"
#include "platform/core/LookRotation.h"
#include "platform/spline/Spline.h"
#include "platform/spline/SplineFollower.h"
#include "support/GameFixture.h"

namespace {

class SplineTest : public GameFixture {
protected:
    void SetUp() override {
        auto o = DefaultOptions();
        o.assets = FT_TESTS_DIR "/data/assets";
        Start(o);
    }
    engine::Spline* MakeSpline(std::vector<glm::vec3> points) {
        auto* s = eng->scene().Create("Line")->AddComponent<engine::Spline>();
        s->SetPoints(std::move(points));
        return s;
    }
    engine::SplineFollower* MakeFollower(engine::Spline* s, double start, bool backward, float speed) {
        auto* f = eng->scene().Create("Runner")->AddComponent<engine::SplineFollower>();
        f->startPosition = start;
        f->direction = backward ? engine::SplineFollower::Direction::Backward
                                : engine::SplineFollower::Direction::Forward;
        f->followSpeed = speed;
        f->SetSpline(s);
        return f;
    }
};

TEST_F(SplineTest, PercentIsMeasuredAlongTheArc) {
    // unevenly spaced points: the curve's own parameter runs fast on the long segment
    auto* s = MakeSpline({{0, 0, 0}, {1, 0, 0}, {10, 0, 0}});
    EXPECT_NEAR(s->length(), 10.0f, 0.05f);
    for (double p : {0.0, 0.25, 0.5, 0.9, 1.0}) EXPECT_NEAR(s->Evaluate(p).position.x, 10.0 * p, 0.06) << p;
    EXPECT_NEAR(s->Evaluate(0.5).forward.x, 1.0f, 1e-3f);

    // a bend: equal steps of percent are equal steps of distance
    auto* bend = MakeSpline({{0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {8, 0, 4}});
    std::vector<float> steps;
    for (int i = 0; i < 10; ++i)
        steps.push_back(
            glm::distance(bend->Evaluate(i / 10.0).position, bend->Evaluate((i + 1) / 10.0).position));
    for (float d : steps) EXPECT_NEAR(d, bend->length() / 10, bend->length() * 0.01f);
    EXPECT_EQ(bend->Evaluate(0).position, glm::vec3(0, 0, 0));
    EXPECT_NEAR(glm::distance(bend->Evaluate(1).position, glm::vec3(8, 0, 4)), 0.0f, 1e-4f);

    // the object's transform moves the curve
    bend->transform().SetPosition({0, 5, 0});
    EXPECT_NEAR(bend->Evaluate(1).position.y, 5.0f, 1e-4f);
}

TEST_F(SplineTest, BackwardFollowerRunsFromTheEndAndStopsAtZero) {
    auto* s = MakeSpline({{0, 0, 0}, {0, 0, 10}});
    auto* f = MakeFollower(s, 1.0, true, 2.0f);
    EXPECT_DOUBLE_EQ(f->percent(), 1.0);
    EXPECT_NEAR(f->transform().position().z, 10.0f, 1e-4f);
    eng->RunFor(1.0);
    EXPECT_NEAR(f->percent(), 0.8, 1e-4);
    EXPECT_NEAR(f->transform().position().z, 8.0f, 1e-3f);
    // faces the way it runs
    EXPECT_NEAR(f->transform().forward().z, -1.0f, 1e-4f);
    eng->RunFor(5.0);
    EXPECT_EQ(f->percent(), 0.0);  // exactly the start, not a hair past or before
    f->SetDistance(5.0f);
    EXPECT_NEAR(f->percent(), 0.5, 1e-6);
    EXPECT_NEAR(f->distance(), 5.0f, 1e-5f);
}

TEST_F(SplineTest, SpeedMultiplierHookScalesEveryStep) {
    auto* s = MakeSpline({{0, 0, 0}, {0, 0, 10}});
    auto* f = MakeFollower(s, 1.0, true, 2.0f);
    float mul = 2.0f;
    f->speedMultiplier = [&mul] { return mul; };
    eng->RunFor(1.0);
    EXPECT_NEAR(f->percent(), 0.6, 1e-4);
    mul = 1.0f;  // read every frame, not once
    eng->RunFor(1.0);
    EXPECT_NEAR(f->percent(), 0.4, 1e-4);
    f->follow = false;
    eng->RunFor(1.0);
    EXPECT_NEAR(f->percent(), 0.4, 1e-4);
}

TEST_F(SplineTest, LateralOffsetIsToTheSplinesRight) {
    auto* s = MakeSpline({{0, 0, 0}, {0, 0, 10}});
    auto* f = MakeFollower(s, 0.5, false, 0.0f);
    f->offset = {0.25f, 0.5f};
    f->ApplyPosition();
    glm::vec3 p = f->transform().position();
    EXPECT_NEAR(p.x, 0.25f, 1e-5f);
    EXPECT_NEAR(p.y, 0.5f, 1e-5f);
    EXPECT_NEAR(p.z, 5.0f, 1e-4f);
}

TEST_F(SplineTest, TemplateFollowerFindsItsSplineByPath) {
    engine::GameObject* track = eng->templates().Instantiate("Prefab/Test3D/Track");
    Frames(1);
    auto* f = track->Find("Runner")->GetComponent<engine::SplineFollower>();
    ASSERT_NE(f->spline(), nullptr);
    EXPECT_LT(f->percent(), 1.0);
    EXPECT_GT(f->percent(), 0.99);
}

// The arc table is kept between frames: every way the curve can move must reach the follower.
TEST_F(SplineTest, KeptTableFollowsThePointsAndEveryMoveAbove) {
    engine::GameObject* stage = eng->scene().Create("Stage");
    engine::GameObject* floor = eng->scene().Create("Floor", stage);
    auto* s = floor->AddComponent<engine::Spline>();
    s->SetPoints({{0, 0, 0}, {0, 0, 10}});
    auto* f = MakeFollower(s, 1.0, false, 0.0f);
    engine::GameObject* other = eng->scene().Create("Other");
    other->transform().SetLocalPosition({0, -7, 0});
    struct Step {
        const char* what;
        std::function<void()> change;
        glm::vec3 end;  // where the follower stands at the end of the curve
        float length;
    };
    const std::vector<Step> steps = {
        {"as made", [] {}, {0, 0, 10}, 10},
        {"grandparent moved",
         [&] {
             stage->transform().SetPosition({5, 0, 0});
         },
         {5, 0, 10},
         10},
        {"moved away and back (same matrix)",
         [&] {
             stage->transform().SetPosition({9, 0, 0});
             (void)s->length();
             stage->transform().SetPosition({5, 0, 0});
         },
         {5, 0, 10},
         10},
        {"parent turned",
         [&] {
             floor->transform().SetLocalEulerAngles({0, 90, 0});
         },
         {15, 0, 0},
         10},
        {"grandparent scaled", [&] { stage->transform().SetLocalScale(glm::vec3(2.0f)); }, {25, 0, 0}, 20},
        {"points moved",
         [&] {
             s->SetPoints({{0, 0, 0}, {0, 0, 4}});
         },
         {13, 0, 0},
         8},
        {"re-parented", [&] { floor->transform().SetParent(&other->transform(), false); }, {4, -7, 0}, 4},
    };
    for (const Step& step : steps) {
        step.change();
        f->SetPercent(1.0);
        EXPECT_NEAR(s->length(), step.length, 1e-3f) << step.what;
        glm::vec3 p = f->transform().position();
        EXPECT_NEAR(glm::distance(p, step.end), 0.0f, 1e-3f)
            << step.what << ": " << p.x << " " << p.y << " " << p.z;
        glm::vec3 along = glm::normalize(step.end - s->Evaluate(0.0).position);
        EXPECT_NEAR(glm::distance(s->Evaluate(0.5).forward, along), 0.0f, 1e-4f) << step.what;
    }
}

// A kept segment must only ever save the search: the same samples as a fresh search for small
// steps both ways, jumps, the ends, and a table with a zero-length stretch (repeated point).
TEST_F(SplineTest, KeptSegmentGivesTheSameSamplesAsAFreshSearch) {
    auto* s = MakeSpline({{0, 0, 0}, {3, 0, 1}, {3, 0, 1}, {6, 0, 6}, {0, 0, 9}});
    float len = s->length();
    std::vector<float> walk;
    for (int i = 0; i <= 300; ++i) walk.push_back(len * static_cast<float>(i) / 300.0f);
    for (int i = 300; i >= 0; i -= 7) walk.push_back(len * static_cast<float>(i) / 300.0f);
    for (float d : {len * 0.9f, 0.0f, len, len * 0.5f, -1.0f, len + 1.0f, len * 0.25f}) walk.push_back(d);
    // a curve of one repeated point has no tangent: the default facing
    EXPECT_EQ(MakeSpline({{1, 2, 3}, {1, 2, 3}})->Evaluate(0.5).forward, glm::vec3(0, 0, 1));
    std::size_t segment = 12345;  // nonsense to start with
    for (float d : walk) {
        engine::Spline::Sample kept = s->EvaluateAtDistance(d, segment);
        engine::Spline::Sample fresh = s->EvaluateAtDistance(d);
        EXPECT_EQ(kept.position, fresh.position) << d;
        EXPECT_EQ(kept.forward, fresh.forward) << d;
    }
}

// The sideways axis and facing are kept by stretch, shared by the spline's followers: around
// corners, over a repeated point, after turning back, with an offset, for a second follower and
// after the line moved (a new table), each must place and turn its object exactly as working them
// out afresh does.
TEST_F(SplineTest, KeptFacingIsTheFreshOneAroundCornersAndTurns) {
    auto* s = MakeSpline({{0, 0, 0}, {3, 0, 1}, {3, 0, 1}, {6, 0, 6}, {0, 4, 9}, {0, 9, 9}});
    using Dir = engine::SplineFollower::Direction;
    std::vector<std::pair<double, Dir>> walk;
    for (int i = 0; i <= 60; ++i) walk.emplace_back(i / 60.0, Dir::Forward);
    for (int i = 60; i >= 0; i -= 3) walk.emplace_back(i / 60.0, i % 2 ? Dir::Backward : Dir::Forward);
    for (double p : {0.3, 0.7}) {  // turning back on the spot
        walk.emplace_back(p, Dir::Forward);
        walk.emplace_back(p, Dir::Backward);
    }
    auto check = [&](engine::SplineFollower* f, const char* what) {
        f->applyRotation = true;
        f->offset = {0.5f, 0.25f};
        for (const auto& [percent, dir] : walk) {
            f->direction = dir;
            f->SetPercent(percent);
            engine::Spline::Sample sample = s->Evaluate(percent);
            glm::vec3 up(0, 1, 0);
            glm::vec3 right = glm::cross(up, sample.forward);
            right = glm::dot(right, right) > 1e-12f ? glm::normalize(right) : glm::vec3(1, 0, 0);
            EXPECT_EQ(f->transform().localPosition(),
                      sample.position + right * f->offset.x + up * f->offset.y)
                << what << " " << percent;
            glm::quat look = engine::LookRotation(dir == Dir::Forward ? sample.forward : -sample.forward, up);
            EXPECT_EQ(f->transform().localRotation(), look) << what << " " << percent;
        }
    };
    auto* f = MakeFollower(s, 0.0, false, 0.0f);
    check(f, "first");
    check(MakeFollower(s, 1.0, true, 0.0f), "second");
    s->transform().SetLocalEulerAngles({0, 90, 0});
    check(f, "moved");
}

// A follower standing at its end leaves out placing itself again only while that would write
// the very values it holds: any change to what the place is made from must be followed.
TEST_F(SplineTest, FollowerAtItsEndIsPlacedAgainAfterAnyChangeBelowIt) {
    auto* s = MakeSpline({{0, 0, 0}, {4, 0, 1}, {6, 1, 6}});
    auto* top = eng->scene().Create("Top");
    auto* holder = eng->scene().Create("Holder", top);
    auto* other = eng->scene().Create("Other", top);
    auto* f = MakeFollower(s, 1.0, false, 2.0f);
    f->transform().SetParent(&holder->transform(), false);
    f->offset = {0.5f, 0.25f};
    engine::Transform& t = f->transform();
    std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"nothing", [] {}},
        {"nothing again", [] {}},
        {"own move",
         [&] {
             t.SetLocalPosition({9, 9, 9});
         }},
        {"own turn",
         [&] {
             t.SetLocalEulerAngles({0, 40, 0});
         }},
        {"parent move",
         [&] {
             holder->transform().SetLocalPosition({1, 2, 3});
         }},
        {"parent turn",
         [&] {
             holder->transform().SetLocalEulerAngles({0, 0, 30});
         }},
        {"parent scale",
         [&] {
             holder->transform().SetLocalScale({2, 1, 1});
         }},
        {"grandparent move",
         [&] {
             top->transform().SetLocalPosition({-1, 0, 5});
         }},
        {"spline move",
         [&] {
             s->transform().SetLocalPosition({0, 3, 0});
         }},
        {"spline points",
         [&] {
             s->SetPoints({{0, 0, 0}, {2, 0, 2}, {7, 0, 3}});
         }},
        {"offset",
         [&] {
             f->offset = {-1.0f, 0.0f};
         }},
        {"no rotation, then a turn",
         [&] {
             f->applyRotation = false;
             t.SetLocalEulerAngles({10, 0, 0});
         }},
        {"rotation again", [&] { f->applyRotation = true; }},
        {"new parent",
         [&] {
             other->transform().SetLocalPosition({5, 0, 0});
             t.SetParent(&other->transform(), false);
         }},
        {"a new parent of the same world version",
         [&] {
             // the parent's version alone says nothing once it is another object
             auto* twin = eng->scene().Create("Twin", top);
             const engine::Transform& was = other->transform();
             for (float x = -1.0f; twin->transform().worldVersion() < was.worldVersion(); x -= 1.0f)
                 twin->transform().SetLocalPosition({x, 0, 0});
             ASSERT_EQ(twin->transform().worldVersion(), was.worldVersion());
             t.SetParent(&twin->transform(), false);
         }},
        {"nothing at the end", [] {}},
    };
    for (const auto& [what, change] : changes) {
        change();
        f->Advance(1.0f / 60.0f);
        ASSERT_EQ(f->percent(), 1.0) << what;
        glm::vec3 place = t.localPosition();
        glm::quat turn = t.localRotation();
        f->ApplyPosition();  // always places
        EXPECT_EQ(std::memcmp(&place, &t.localPosition(), sizeof place), 0) << what;
        EXPECT_EQ(std::memcmp(&turn, &t.localRotation(), sizeof turn), 0) << what;
        f->Advance(1.0f / 60.0f);  // at rest again, as before the next change
    }
}

}  // namespace
