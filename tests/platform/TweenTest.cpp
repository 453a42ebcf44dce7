/*
 * Plays tweens on a running engine and checks the values they write, the callbacks they run,
 * whether their handles are still active and how many tweens the runner holds. The fixture
 * supplies the engine; a test makes an object, starts tweens through the Tweens functions, then
 * advances time in fixed frames and looks at the result. Because time moves in whole frames,
 * values read in mid-flight are compared with a tolerance, while end values must be hit exactly.
 * Easing curves and path sampling are plain functions of their input, so their tests use no
 * engine.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "support/GameFixture.h"

namespace {

using engine::Ease;
using engine::PathType;
namespace Tweens = engine::Tweens;

class TweenTest : public GameFixture {
protected:
    engine::GameObject* Make(const char* name) { return eng->scene().Create(name); }
    glm::vec3 Pos(engine::GameObject* go) { return go->transform().localPosition(); }
    // Fixed 1/60 s frames until `seconds` of game time have passed.
    void Run(double seconds) { eng->RunFor(seconds); }
};

constexpr float kNear = 1e-4f;

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    // Walks the enum by number, so OutElastic has to stay the highest value: an ease numbered
    // above it would go untested until this bound moves.
    for (int e = 0; e <= static_cast<int>(Ease::OutElastic); ++e) {
        SCOPED_TRACE(e);
        EXPECT_NEAR(engine::Evaluate(static_cast<Ease>(e), 0.0f), 0.0f, kNear);
        EXPECT_NEAR(engine::Evaluate(static_cast<Ease>(e), 1.0f), 1.0f, kNear);
        // Outside [0, 1] the progress is held at the ends.
        EXPECT_NEAR(engine::Evaluate(static_cast<Ease>(e), 2.0f), 1.0f, kNear);
        EXPECT_NEAR(engine::Evaluate(static_cast<Ease>(e), -1.0f), 0.0f, kNear);
    }
}

TEST(EaseTest, KnownPointsOfTheCurves) {
    struct Case {
        Ease ease;
        float t, want;
    };
    // The in-out wants come from two mirrored halves. InOutQuad at 0.25 is 2 * 0.25^2 = 0.125 and
    // at 0.75 is 1 - 2 * 0.25^2 = 0.875; InOutCubic at 0.25 is 4 * 0.25^3 = 0.0625.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.5f, 0.5f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InSine, 0.5f, 1.0f - std::cos(0.25f * 3.14159265f)},
        {Ease::OutSine, 0.5f, std::sin(0.25f * 3.14159265f)},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InOutSine, 0.25f, 0.5f * (1.0f - std::cos(0.25f * 3.14159265f))},
    };
    for (const auto& c : cases) {
        // The trace names the ease by its enum number; several cases share an ease, so the failure
        // message adds t.
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(engine::Evaluate(c.ease, c.t), c.want, 1e-3f) << "t=" << c.t;
    }
    // The overshooting ones leave [0, 1] on the way.
    EXPECT_LT(engine::Evaluate(Ease::InBack, 0.2f), 0.0f);
    EXPECT_GT(engine::Evaluate(Ease::OutBack, 0.8f), 1.0f);
}

TEST_F(TweenTest, MoveReadsItsStartAfterTheDelayAndEndsExactly) {
    auto* go = Make("Mover");
    int done = 0;
    auto t = Tweens::LocalMove(go->transform(), {100, 0, 0}, 1.0f);
    t->SetEase(Ease::Linear).SetDelay(0.5f).OnComplete([&] { ++done; });
    Run(0.25);
    go->transform().SetLocalPosition({20, 0, 0});  // moved during the delay: the tween starts here
    // The first 0.25 finishes the 0.5 s delay and the next 0.5 plays half of the move: from 20 to
    // 100, halfway is 60. A start read when the tween was made would give 50 and fail. The
    // tolerance of 1.5 covers one frame of travel, 80 / 60 = 1.33.
    Run(0.25 + 0.5);
    EXPECT_NEAR(Pos(go).x, 60.0f, 1.5f);
    Run(1.0);
    EXPECT_FLOAT_EQ(Pos(go).x, 100.0f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(t->IsActive());
    EXPECT_EQ(eng->tweens().Count(), 0u);
}

TEST_F(TweenTest, KillStopsWhereItIsOrJumpsToTheEnd) {
    auto* a = Make("A");
    auto* b = Make("B");
    int doneA = 0, doneB = 0;
    // Axis 1 is y, which is why the test reads Pos(a).y below.
    auto ta = Tweens::LocalMoveAxis(a->transform(), 1, 100.0f, 1.0f);
    ta->SetEase(Ease::Linear).OnComplete([&] { ++doneA; });
    auto tb = Tweens::Scale(b->transform(), 3.0f, 1.0f);
    tb->OnComplete([&] { ++doneB; });
    Run(0.5);
    ta->Kill();
    // With true the tween first goes to its end value and runs OnComplete; the plain kill above
    // does neither.
    tb->Kill(true);
    // Read before more time passes, so that the later comparison shows that nothing moved A after
    // the kill.
    float stopped = Pos(a).y;
    Run(1.0);
    EXPECT_NEAR(stopped, 50.0f, 2.0f);
    EXPECT_FLOAT_EQ(Pos(a).y, stopped);
    EXPECT_EQ(doneA, 0);
    EXPECT_FLOAT_EQ(b->transform().localScale().x, 3.0f);
    EXPECT_EQ(doneB, 1);
    tb->Kill(true);  // a second kill does nothing
    EXPECT_EQ(doneB, 1);
}

TEST_F(TweenTest, EveryWayOfEndingLeavesTheRunnerAndAHandleOutlivesIt) {
    auto* a = Make("A");
    auto finished = Tweens::Delay(0.1f, nullptr);
    auto killed = Tweens::Scale(a->transform(), 2.0f, 5.0f);
    auto early = Tweens::Delay(5.0f, nullptr);  // listed before the one whose callback kills it
    auto killer = Tweens::Delay(0.2f, [&] { early->Kill(); });
    auto seq = Tweens::NewSequence();
    seq->Append(Tweens::LocalMove(a->transform(), {1, 0, 0}, 5.0f));  // leaves for the sequence
    auto playing = Tweens::Delay(5.0f, nullptr);
    // Seven includes the move already appended to the sequence: it still counts with the runner
    // until the next frame hands it over, hence 6 below.
    EXPECT_EQ(eng->tweens().Count(), 7u);
    eng->Frame();
    EXPECT_EQ(eng->tweens().Count(), 6u);
    Run(0.15);
    killed->Kill();
    eng->Frame();
    // Two have gone since the count of 6: the 0.1 s delay ran out and the scale was killed.
    EXPECT_EQ(eng->tweens().Count(), 4u);  // the sequence, the early one, the killer, the playing one
    Run(0.1);
    EXPECT_FALSE(early->IsActive());
    // The killer fired at 0.2 s and took the early one with it, which leaves the sequence and the
    // playing delay.
    EXPECT_EQ(eng->tweens().Count(), 2u);
    // a handle kept past its engine can still be killed
    Stop();
    playing->Kill();
    seq->Kill();
    EXPECT_FALSE(playing->IsActive());
    Start(DefaultOptions());
}

TEST_F(TweenTest, DestroyingTheTargetKillsItsTweensAlsoInsideASequence) {
    auto* a = Make("A");
    auto* b = Make("B");
    auto seq = Tweens::NewSequence();
    seq->Append(Tweens::LocalMove(a->transform(), {10, 0, 0}, 1.0f));
    auto nested = Tweens::LocalMove(b->transform(), {0, 10, 0}, 1.0f);
    seq->Append(nested);
    auto lone = Tweens::Rotate(b->transform(), {0, 0, 90}, 3.0f);
    Run(0.5);
    // At 0.5 s the sequence is still in A's move; B's would start at 1 s, so this kills a nested
    // tween that has not begun.
    engine::GameObject::Destroy(b);
    Run(0.1);
    EXPECT_FALSE(lone->IsActive());
    EXPECT_FALSE(nested->IsActive());
    // The sequence goes on with A and never writes to the gone B.
    Run(2.0);
    EXPECT_FLOAT_EQ(Pos(a).x, 10.0f);
    EXPECT_FALSE(seq->IsActive());
}

TEST_F(TweenTest, SequencePlacesAppendJoinInsertIntervalAndCallbacksOnOneTimeline) {
    auto* go = Make("Seq");
    std::vector<std::string> order;
    float x = 0, y = 0;
    auto seq = Tweens::NewSequence();
    auto tx = Tweens::Value(0, 10, 1.0f, [&](float v) { x = v; });
    auto ty = Tweens::Value(0, 20, 0.5f, [&](float v) { y = v; });
    tx->SetEase(Ease::Linear).OnComplete([&] { order.push_back("x"); });
    ty->SetEase(Ease::Linear).OnComplete([&] { order.push_back("y"); });
    seq->Append(tx);                                                    // 0 .. 1
    seq->Join(ty);                                                      // 0 .. 0.5, alongside x
    seq->AppendCallback([&] { order.push_back("cb1"); });               // at 1
    seq->AppendInterval(0.5f);                                          // 1 .. 1.5
    seq->Append(Tweens::LocalMove(go->transform(), {30, 0, 0}, 0.5f));  // 1.5 .. 2
    seq->AppendCallback([&] { order.push_back("cb2"); });               // at 2
    // Lies inside the existing timeline, so the length stays 1 + 0.5 + 0.5 = 2.
    seq->Insert(0.25f, Tweens::Delay(0.0f, [&] { order.push_back("insert"); }));
    seq->OnComplete([&] { order.push_back("seq"); });
    EXPECT_FLOAT_EQ(seq->duration(), 2.0f);

    Run(0.25);
    EXPECT_NEAR(x, 2.5f, 0.2f);
    EXPECT_NEAR(y, 10.0f, 0.4f);
    Run(1.0);  // 1.25: in the interval
    // Both x and cb1 fall at 1 s: a tween's completion comes before a callback appended after it.
    EXPECT_EQ(order, (std::vector<std::string>{"insert", "y", "x", "cb1"}));
    EXPECT_FLOAT_EQ(Pos(go).x, 0.0f);
    Run(1.0);
    EXPECT_EQ(order, (std::vector<std::string>{"insert", "y", "x", "cb1", "cb2", "seq"}));
    EXPECT_FLOAT_EQ(Pos(go).x, 30.0f);
    EXPECT_FALSE(seq->IsActive());
    EXPECT_EQ(eng->tweens().Count(), 0u);
}

TEST_F(TweenTest, KillingASequenceStopsItsChildrenAndACompleteKillRunsEveryCallback) {
    int callbackRuns = 0;
    float v = 0;
    auto seq = Tweens::NewSequence();
    seq->Append(Tweens::Value(0, 1, 1.0f, [&](float f) { v = f; }));
    seq->AppendCallback([&] { ++callbackRuns; });
    Run(0.5);
    seq->Kill();
    float held = v;
    Run(1.0);
    EXPECT_FLOAT_EQ(v, held);
    EXPECT_EQ(callbackRuns, 0);

    auto seq2 = Tweens::NewSequence();
    seq2->Append(Tweens::Value(0, 1, 1.0f, [&](float f) { v = f; }));
    seq2->AppendCallback([&] { ++callbackRuns; });
    // Killed before a single frame has run, so both the end value and the callback must come from
    // the kill itself.
    seq2->Kill(true);
    EXPECT_FLOAT_EQ(v, 1.0f);
    EXPECT_EQ(callbackRuns, 1);
}

TEST_F(TweenTest, RealTimeTweensPlayWhileTheGameIsPaused) {
    float scaled = 0, real = 0;
    // No handle is kept for either tween; the runner alone keeps them playing.
    Tweens::Value(0, 1, 0.5f, [&](float f) { scaled = f; })->SetEase(Ease::Linear);
    Tweens::Value(0, 1, 0.5f, [&](float f) { real = f; })->SetEase(Ease::Linear).SetUpdate(true);
    eng->time().SetTimeScale(0);
    // Counted in frames because Run measures game time, which stands still at scale 0. Sixty
    // frames are 1 s, twice the tween's length.
    Frames(60);
    EXPECT_FLOAT_EQ(real, 1.0f);
    EXPECT_FLOAT_EQ(scaled, 0.0f);
    eng->time().SetTimeScale(1);
    Frames(60);
    EXPECT_FLOAT_EQ(scaled, 1.0f);
}

TEST_F(TweenTest, LinearPathRunsAlongThePointsAtEvenSpeed) {
    auto* go = Make("Walker");
    // The path starts from the object's own position, so this point sets the length of the first
    // leg.
    go->transform().SetLocalPosition({0, 0, 0});
    // Legs of 30 and 10: a quarter of the way is the middle of the first leg.
    auto t = Tweens::Path(go->transform(), {{30, 0, 0}, {30, 10, 0}}, 1.0f, PathType::Linear, 10, true);
    t->SetEase(Ease::Linear);
    Run(0.5);
    // Halfway along the 40 units is 20, still on the first leg.
    EXPECT_NEAR(Pos(go).x, 20.0f, 1.0f);
    EXPECT_NEAR(Pos(go).y, 0.0f, kNear);
    Run(0.3);
    // At 0.8 s the walker has covered 32 units: the whole first leg of 30 and 2 up the second.
    EXPECT_NEAR(Pos(go).x, 30.0f, kNear);
    EXPECT_NEAR(Pos(go).y, 2.0f, 1.0f);
    Run(0.5);
    EXPECT_EQ(Pos(go), glm::vec3(30, 10, 0));
}

TEST(PathTest, CatmullRomPassesThroughEveryPointAndBendsBetweenThem) {
    const std::vector<glm::vec3> pts{{0, 0, 0}, {10, 10, 0}, {20, 0, 0}};
    // The curve is symmetric: its middle is the middle point, its ends the end points.
    EXPECT_LT(glm::length(Tweens::SamplePath(pts, 0.0f, PathType::CatmullRom, 16) - pts[0]), kNear);
    EXPECT_LT(glm::length(Tweens::SamplePath(pts, 1.0f, PathType::CatmullRom, 16) - pts[2]), kNear);
    glm::vec3 mid = Tweens::SamplePath(pts, 0.5f, PathType::CatmullRom, 16);
    EXPECT_NEAR(mid.x, 10.0f, 0.05f);
    EXPECT_NEAR(mid.y, 10.0f, 0.05f);
    // A quarter of the way the curve bulges past the straight leg (y = x).
    glm::vec3 q = Tweens::SamplePath(pts, 0.25f, PathType::CatmullRom, 16);
    // The straight path is the yardstick: a quarter of its two equal legs is the middle of the
    // first, (5, 5).
    glm::vec3 ql = Tweens::SamplePath(pts, 0.25f, PathType::Linear, 16);
    EXPECT_NEAR(ql.x, ql.y, kNear);
    EXPECT_GT(q.y, q.x + 0.5f);
    // Resolution 1 is the straight polyline.
    EXPECT_LT(glm::length(Tweens::SamplePath(pts, 0.25f, PathType::CatmullRom, 1) - ql), kNear);
    // Degenerate input: no points, one point, all points equal.
    EXPECT_EQ(Tweens::SamplePath({}, 0.5f, PathType::CatmullRom, 8), glm::vec3(0));
    EXPECT_EQ(Tweens::SamplePath({{1, 2, 3}}, 0.5f, PathType::Linear, 8), glm::vec3(1, 2, 3));
    // Equal points give a path of zero length, so progress cannot be found by dividing by the
    // length; the answer must still be the point and not NaN.
    EXPECT_EQ(Tweens::SamplePath({{1, 1, 1}, {1, 1, 1}, {1, 1, 1}}, 0.5f, PathType::CatmullRom, 8),
              glm::vec3(1, 1, 1));
}

TEST_F(TweenTest, FadesTheAlphaOfAGroupAndOfAGraphic) {
    auto* go = Make("Faded");
    auto* group = go->AddComponent<engine::CanvasGroup>();
    auto* image = go->AddComponent<engine::Image>();
    image->color = {1, 0.5f, 0.25f, 1};
    Tweens::Fade(*group, 0.0f, 0.5f);
    Tweens::Fade(*image, 0.2f, 0.5f);
    // Twice the fades' length, and since no ease is set only the end values are checked.
    Run(1.0);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    EXPECT_FLOAT_EQ(image->color.a, 0.2f);
    EXPECT_EQ(glm::vec3(image->color), glm::vec3(1, 0.5f, 0.25f));  // the tint stays
}

}  // namespace
