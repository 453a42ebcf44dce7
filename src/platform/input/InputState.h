#pragma once

#include <glm/glm.hpp>

namespace engine {

// The screen and the primary pointer as the scene code reads them. The app (window or script)
// fills it before each frame; the engine only latches the button at the end of a frame so that
// "went down this frame" works. Screen coordinates are pixels from the bottom-left corner, y up.
struct InputState {
    int screenWidth = 540;
    int screenHeight = 960;
    glm::vec2 pointer{0.0f};
    // Mouse button 1 or any touch.
    bool primaryHeld = false;

    // From window coordinates (origin top-left, y down).
    void SetPointerFromWindow(float x, float yDown) {
        pointer = {x, static_cast<float>(screenHeight) - yDown};
    }

    bool GetPrimary() const { return primaryHeld; }
    bool GetPrimaryDown() const { return primaryHeld && !heldLastFrame_; }
    bool GetPrimaryUp() const { return !primaryHeld && heldLastFrame_; }

    void EndFrame() { heldLastFrame_ = primaryHeld; }

private:
    bool heldLastFrame_ = false;
};

}  // namespace engine
