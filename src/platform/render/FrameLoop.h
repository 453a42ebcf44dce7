#pragma once

#include <chrono>
#include <cstdint>

namespace engine {

class Engine;
class Renderer;

// One step of an interactive loop, shared by the desktop window and a browser's animation frames:
// the game's frame (which only moves the wall clock while the game is suspended), then the picture,
// drawn and presented only while the game has focus and only when it changed. The desktop loop
// waits `WaitSeconds()` between steps; a browser calls `Step` once per animation frame.
class FrameLoop {
public:
    FrameLoop(Engine& engine, Renderer& renderer) : engine_(engine), renderer_(renderer) {}

    struct Outcome {
        bool simulated = false;  // a game frame ran
        bool drawn = false;      // a picture was drawn and presented
    };
    Outcome Step();
    // Seconds until the next step is due: the rest of the display's frame period (two periods
    // with the battery saver while the picture moves); a quarter second while the game is away,
    // so that the caller sleeps until an event or the next look.
    double WaitSeconds() const;
    // The pace behind it: seconds from one step to the next.
    double period() const;
    // The display's refresh rate; nothing sensible (0, unknown) means 60.
    void SetRefreshRate(double hz) { hz_ = hz >= 1.0 ? hz : 60.0; }
    double refreshRate() const { return hz_; }
    // The next step draws whatever it finds (a window uncovered, lost render targets).
    void Redraw();

    std::uint64_t steps() const { return steps_; }
    std::uint64_t framesDrawn() const { return drawn_; }

private:
    using Clock = std::chrono::steady_clock;
    Engine& engine_;
    Renderer& renderer_;
    double hz_ = 60.0;
    bool hadFocus_ = true;
    bool lastDrawn_ = false;
    Clock::time_point lastStep_{};
    std::uint64_t steps_ = 0;
    std::uint64_t drawn_ = 0;
};

}  // namespace engine
