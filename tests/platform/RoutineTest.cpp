#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/Engine.h"
#include "support/GameFixture.h"

namespace {

using engine::Routine;

class RoutineTest : public GameFixture {
protected:
    engine::RoutineRunner& runner() { return eng->routines(); }
};

Routine Steps(std::vector<std::string>& out) {
    out.push_back("start");
    co_await engine::NextFrame{};
    out.push_back("frame");
    co_await engine::WaitForSeconds{0.5f};
    out.push_back("half");
}

TEST_F(RoutineTest, RunsAtOnceThenResumesAfterItsWaits) {
    std::vector<std::string> out;
    auto h = runner().Start(Steps(out));
    EXPECT_EQ(out, (std::vector<std::string>{"start"}));
    eng->Frame();
    EXPECT_EQ(out.back(), "frame");
    eng->RunFor(0.45);
    EXPECT_EQ(out.back(), "frame");
    eng->RunFor(0.1);
    EXPECT_EQ(out.back(), "half");
    EXPECT_FALSE(runner().IsRunning(h));
}

Routine Wait(float game, bool real, int& done) {
    if (real) {
        co_await engine::WaitForSecondsRealtime{game};
    } else {
        co_await engine::WaitForSeconds{game};
    }
    ++done;
}

TEST_F(RoutineTest, GameWaitsFollowTheTimeScaleRealWaitsDoNot) {
    int gameDone = 0, realDone = 0;
    eng->time().SetTimeScale(0.5f);
    runner().Start(Wait(1.0f, false, gameDone));
    runner().Start(Wait(1.0f, true, realDone));
    for (int i = 0; i < 70; ++i) eng->Frame();  // 70 real frames: 1.17 s real, 0.58 s game
    EXPECT_EQ(realDone, 1);
    EXPECT_EQ(gameDone, 0);
    for (int i = 0; i < 60; ++i) eng->Frame();
    EXPECT_EQ(gameDone, 1);
}

Routine Inner(int& stage) {
    stage = 1;
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    stage = 2;
}

Routine Outer(int& stage, bool& after) {
    co_await Inner(stage);
    after = stage == 2;
}

TEST_F(RoutineTest, AwaitingARoutineWaitsForItsEnd) {
    int stage = 0;
    bool after = false;
    runner().Start(Outer(stage, after));
    EXPECT_EQ(stage, 1);
    Frames(2);
    EXPECT_EQ(stage, 2);
    EXPECT_FALSE(after);  // the waiter resumes a frame after the end
    Frames(1);
    EXPECT_TRUE(after);
}

Routine Until(const bool& flag, int& done) {
    co_await engine::WaitUntil{[&] { return flag; }};
    ++done;
}

Routine Forever(int& ticks) {
    for (;;) {
        ++ticks;
        co_await engine::NextFrame{};
    }
}

TEST_F(RoutineTest, StopByHandleNameAndOwner) {
    int a = 0, b = 0, c = 0;
    int owner = 0;
    auto ha = runner().Start(Forever(a));
    runner().Start(Forever(b), &owner, "named");
    runner().Start(Forever(c), &owner, "other");
    Frames(2);
    runner().Stop(ha);
    runner().Stop(&owner, "named");
    Frames(2);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 3);
    EXPECT_EQ(c, 5);
    runner().StopAll(&owner);
    EXPECT_EQ(runner().Count(), 0u);
}

TEST_F(RoutineTest, WaitUntilChecksEveryFrame) {
    bool flag = false;
    int done = 0;
    runner().Start(Until(flag, done));
    Frames(3);
    EXPECT_EQ(done, 0);
    flag = true;
    Frames(1);
    EXPECT_EQ(done, 1);
}

Routine Throws() {
    co_await engine::NextFrame{};
    throw std::runtime_error("boom");
}

TEST_F(RoutineTest, AFailingRoutineIsLoggedAndEnds) {
    auto h = runner().Start(Throws(), nullptr, "Throws");
    Frames(1);
    EXPECT_FALSE(runner().IsRunning(h));
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Routine Throws failed: boom"));
}

Routine StopsItself(engine::RoutineRunner& r, int& after) {
    r.Stop(nullptr, "self");
    co_await engine::NextFrame{};
    ++after;
}

TEST_F(RoutineTest, ARoutineCanStopItself) {
    int after = 0;
    runner().Start(StopsItself(runner(), after), nullptr, "self");
    Frames(2);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(runner().Count(), 0u);
}

TEST_F(RoutineTest, DestroyingTheOwnerObjectStopsItsRoutines) {
    int ticks = 0;
    auto* go = eng->scene().Create("Owner");
    runner().Start(Forever(ticks), go);
    engine::GameObject::Destroy(go);
    Frames(3);
    EXPECT_EQ(runner().Count(), 0u);
}

}  // namespace
