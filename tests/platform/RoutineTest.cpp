/*
 * Exercises the engine's coroutine runner: a routine runs inside Start up to its first wait, and
 * later frames resume it when that wait is over. Small routines record their progress in variables
 * of the test, which then steps frames and checks what has run. The first tests cover each kind of
 * wait, stopping and failing; the later ones compare timed sleepers with routines that check the
 * clock every frame. The routines hold references to the test's variables, so those must outlive
 * any resumption.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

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
    // 0.45 s is short of the half second and the next 0.1 s goes past it, so the wake is pinned
    // between the two without depending on an exact frame.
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
    // 130 frames in all are 2.17 s of real time and 1.08 s of game time at half speed, so now the
    // game wait of 1 s is over too.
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
    // Inner runs to its first wait within Start. The first frame takes it to the second wait, and
    // the second frame sets stage to 2.
    Frames(2);
    EXPECT_EQ(stage, 2);
    EXPECT_FALSE(after);  // the waiter resumes a frame after the end
    Frames(1);
    EXPECT_TRUE(after);
}

Routine Until(const bool& flag, int& done) {
    // The flag is captured by reference, so the routine sees the change the test makes after
    // starting it.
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
    // Only the address of this int is used, as a key that groups routines; its value plays no
    // part.
    int owner = 0;
    auto ha = runner().Start(Forever(a));
    runner().Start(Forever(b), &owner, "named");
    runner().Start(Forever(c), &owner, "other");
    Frames(2);
    runner().Stop(ha);
    runner().Stop(&owner, "named");
    Frames(2);
    // Start itself gives the first tick and two frames give two more, so a and b stop at 3. The
    // routine "other" has the same owner but another name, so it runs on for two frames and
    // reaches 5.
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
    // Called while Start is still running this routine, so the runner must already know it by name
    // and must not destroy the coroutine under its own feet. It ends at the wait below, and after
    // stays 0.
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
    // Here the owner is a scene object, and its destruction alone must end the routine; the test
    // makes no Stop call.
    runner().Start(Forever(ticks), go);
    engine::GameObject::Destroy(go);
    Frames(3);
    EXPECT_EQ(runner().Count(), 0u);
}

// Sleeping routines are queued by wake time instead of being looked at every frame. Each timed
// wait must wake in the very frame a routine polling the same condition every frame wakes, and
// routines waking together resume in the order they were started, whatever they wait for.
Routine Timed(float seconds, bool real, std::vector<std::string>& out, std::string name) {
    if (real) {
        co_await engine::WaitForSecondsRealtime{seconds};
    } else {
        co_await engine::WaitForSeconds{seconds};
    }
    out.push_back(name);
}

Routine Polled(double at, bool real, const engine::Time& time, std::vector<std::string>& out,
               std::string name) {
    // Named first: GCC 12 destroys an awaited temporary twice, which frees a function holding a
    // heap copy of its lambda twice.
    engine::WaitUntil until{[&time, at, real] { return (real ? time.unscaledTime() : time.time()) >= at; }};
    co_await until;
    out.push_back(name);
}

Routine OneFrame(std::vector<std::string>& out, std::string name) {
    co_await engine::NextFrame{};
    out.push_back(name);
}

TEST_F(RoutineTest, SleepingRoutinesWakeInTheFrameAndOrderOfAnEveryFrameCheck) {
    struct Case {
        const char* name;
        float seconds;
        bool real;
        float timeScale;
        int framesBefore;  // started after this many frames
    };
    const Case cases[] = {
        {"no wait", 0.0f, false, 1.0f, 0},      {"one step", 1.0f / 60, false, 1.0f, 1},
        {"half second", 0.5f, false, 1.0f, 3},  {"between steps", 0.505f, false, 1.0f, 2},
        {"slowed game", 0.25f, false, 0.5f, 1}, {"real, slowed game", 0.25f, true, 0.5f, 1},
        {"paused game", 0.1f, false, 0.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A runner of its own, ticked by hand after each frame, so every case starts with an empty
        // queue. Sleepers left over from the paused case go with it.
        engine::RoutineRunner runner(eng->time());
        eng->time().SetTimeScale(c.timeScale);
        for (int i = 0; i < c.framesBefore; ++i) eng->Frame();
        std::vector<std::string> woke;
        // Read from the clock the sleeper will use, because Polled compares against an absolute
        // time, not a duration.
        double start = c.real ? eng->time().unscaledTime() : eng->time().time();
        // Interleaved kinds, so a queue that resumed by kind or by time would break the order.
        runner.Start(Polled(start + c.seconds, c.real, eng->time(), woke, "polled"));
        runner.Start(Timed(c.seconds, c.real, woke, "timed"));
        runner.Start(OneFrame(woke, "next frame"));
        runner.Start(Timed(c.seconds / 2, c.real, woke, "half as long"));
        std::vector<std::vector<std::string>> frames;
        // 40 frames cover the longest case: 0.505 s at 60 frames a second is 30.3 frames, so it
        // wakes in the 31st. A quarter second at half speed needs 30.
        for (int f = 0; f < 40; ++f) {
            eng->Frame();
            runner.Tick();
            frames.push_back(woke);
            woke.clear();
        }
        int polled = -1, timed = -1;
        for (int f = 0; f < 40; ++f) {
            auto& got = frames[static_cast<std::size_t>(f)];
            auto at = [&](const char* n) { return std::find(got.begin(), got.end(), n) != got.end(); };
            if (at("polled")) polled = f;
            if (at("timed")) timed = f;
            // within a frame: start order
            std::vector<std::string> sorted = got;
            auto rank = [](const std::string& n) {
                return n == "polled" ? 0 : n == "timed" ? 1 : n == "next frame" ? 2 : 3;
            };
            // Ranks follow the order of the Start calls above, so the list of one frame must
            // already be sorted.
            std::sort(sorted.begin(), sorted.end(), [&](auto& a, auto& b) { return rank(a) < rank(b); });
            EXPECT_EQ(got, sorted) << "frame " << f;
        }
        if (c.timeScale > 0 || c.real) {
            EXPECT_GE(polled, 0);
        } else {
            EXPECT_EQ(polled, -1) << "a paused game wakes no game-time sleeper";
        }
        EXPECT_EQ(timed, polled);
        // In the paused game the two timed sleepers and the polling routine remain, while
        // NextFrame still ends because it counts frames, not time.
        EXPECT_EQ(runner.Count(), polled >= 0 ? 0u : 3u);
        // The engine's clock is shared by all cases, so a changed scale would carry over into the
        // next one.
        eng->time().SetTimeScale(1.0f);
    }
}

Routine StartsASleeper(engine::RoutineRunner& r, std::vector<std::string>& out) {
    co_await engine::NextFrame{};
    // A wait of zero seconds is due at once, yet it must not run within the tick that started it:
    // after one frame only "starter" is there.
    r.Start(Timed(0.0f, false, out, "started in a tick"));
    out.push_back("starter");
}

TEST_F(RoutineTest, AStoppedSleeperNeverWakesAndOneStartedInATickWaitsAFrame) {
    std::vector<std::string> out;
    auto sleeper = runner().Start(Timed(0.1f, false, out, "stopped"));
    runner().Start(Timed(0.1f, false, out, "kept"));
    runner().Start(StartsASleeper(runner(), out));
    Frames(1);
    EXPECT_EQ(out, (std::vector<std::string>{"starter"}));
    // Two frames have passed at most, well before the wake at 0.1 s. "kept" is due at the same
    // moment and shows that removing one sleeper does not lose its neighbour.
    runner().Stop(sleeper);
    Frames(1);
    EXPECT_EQ(out, (std::vector<std::string>{"starter", "started in a tick"}));
    eng->RunFor(0.2);
    EXPECT_EQ(out, (std::vector<std::string>{"starter", "started in a tick", "kept"}));
    EXPECT_EQ(runner().Count(), 0u);
}

}  // namespace
