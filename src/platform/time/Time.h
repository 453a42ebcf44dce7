#pragma once

#include <chrono>
#include <cstdint>

namespace engine {

// Frame time as the game reads it. Advanced once per frame by the engine.
class Time {
public:
    float deltaTime() const { return deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    // Scaled game seconds since start.
    double time() const { return time_; }
    // Real seconds since start (not scaled, not paused).
    double unscaledTime() const { return unscaledTime_; }
    std::int64_t frameCount() const { return frameCount_; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }

    void BeginFrame(double realDelta) {
        unscaledDeltaTime_ = static_cast<float>(realDelta);
        deltaTime_ = static_cast<float>(realDelta * timeScale_);
        unscaledTime_ += realDelta;
        time_ += realDelta * timeScale_;
        ++frameCount_;
    }

private:
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    double time_ = 0;
    double unscaledTime_ = 0;
    std::int64_t frameCount_ = 0;
    float timeScale_ = 1;
};

// Where the length of each frame comes from.
class FrameClock {
public:
    virtual ~FrameClock() = default;
    // Seconds since the previous frame.
    virtual double NextDelta() = 0;
};

// Fixed steps: headless runs and tests are repeatable.
class VirtualClock final : public FrameClock {
public:
    explicit VirtualClock(double step = 1.0 / 60.0) : step_(step) {}
    double NextDelta() override { return step_; }
    double step() const { return step_; }

private:
    double step_;
};

// The window's clock; a long stall (a phone waking up) counts as at most `maxDelta`.
class RealClock final : public FrameClock {
public:
    explicit RealClock(double maxDelta = 1.0 / 3.0) : maxDelta_(maxDelta), last_(Clock::now()) {}
    double NextDelta() override {
        auto now = Clock::now();
        double d = std::chrono::duration<double>(now - last_).count();
        last_ = now;
        return d > maxDelta_ ? maxDelta_ : d;
    }

private:
    using Clock = std::chrono::steady_clock;
    double maxDelta_;
    Clock::time_point last_;
};

// Epoch seconds. Real: the system time plus any moves. Virtual: starts at a fixed instant and moves
// with the frames and with explicit moves, so timers that outlive the process can be tested.
class WallClock {
public:
    static WallClock Real() { return WallClock(false, 0); }
    static WallClock Virtual(double startEpochSeconds) { return WallClock(true, startEpochSeconds); }

    double Now() const;
    // Time away, construction waits: jump the clock forwards (or backwards).
    void Advance(double seconds) { offset_ += seconds; }
    // Called by the engine each frame with the real frame length.
    void OnFrame(double realDelta) {
        if (virtual_) offset_ += realDelta;
    }
    bool IsVirtual() const { return virtual_; }

private:
    WallClock(bool isVirtual, double start) : virtual_(isVirtual), start_(start) {}
    bool virtual_;
    double start_;
    double offset_ = 0;
};

inline double WallClock::Now() const {
    if (virtual_) return start_ + offset_;
    auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(now).count() + offset_;
}

}  // namespace engine
