#include "platform/render/FrameLoop.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/render/Renderer.h"

namespace engine {

FrameLoop::Outcome FrameLoop::Step() {
    lastStep_ = Clock::now();
    ++steps_;
    Outcome out;
    out.simulated = !engine_.suspended();
    engine_.Frame();
    bool focus = engine_.hasFocus();
    // Back from away: what the window shows may be gone.
    if (focus && !hadFocus_) renderer_.ForgetLastFrame();
    hadFocus_ = focus;
    // Away (also running in the background) nothing is drawn; at home only a changed picture.
    out.drawn = focus && !engine_.quitting() && renderer_.RenderFrameIfChanged(engine_.ui());
    if (out.drawn) {
        renderer_.Present();
        ++drawn_;
    }
    lastDrawn_ = out.drawn;
    return out;
}

double FrameLoop::period() const {
    double period = engine_.suspended() ? 0.25 : 1.0 / hz_;
    if (lastDrawn_ && engine_.batterySaver()) period *= 2.0;
    return period;
}

double FrameLoop::WaitSeconds() const {
    if (steps_ == 0) return 0.0;
    double since = std::chrono::duration<double>(Clock::now() - lastStep_).count();
    return std::max(0.0, period() - since);
}

void FrameLoop::Redraw() {
    renderer_.ForgetLastFrame();
}

}  // namespace engine
