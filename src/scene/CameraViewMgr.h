#pragma once

#include <glm/glm.hpp>

#include <vector>

#include "framework/Send.h"
#include "framework/Singleton.h"

namespace engine {
class Camera;
}

// Moves the factory camera up and down the stack of floors (which grows along -z): vertical drags
// set a target that the camera glides to, between the ground floor and one above the top unlocked
// floor. Picks the field of view from the screen shape, again whenever the shape changes (a phone
// turned, a window resized), and tells the HUD when the view leaves or returns to the top of the
// stack.
class CameraViewMgr : public Singleton<CameraViewMgr> {
public:
    void Init();
    void Update();
    void InitMsg();
    void ClearMsg();
    void Clear();

    void ShowCamera(bool show);
    bool CanCtrl() const;
    // True while the target is more than 9 units from the top of the range.
    bool ClosestLast() const;
    void GetHighest();

    bool IsClosest() const { return isClosest_; }

    engine::Camera* m_camera = nullptr;
    glm::vec2 downPos{0.0f};
    glm::vec2 inputPos{0.0f};
    glm::vec3 defaultPos{0.0f};
    glm::vec3 lastPos{0.0f};
    glm::vec3 targetPos{0.0f};
    float perFloorHeight = 3.0f;
    float highest = 0.0f;
    glm::vec3 velocity{0.0f};
    float smoothTime = 0.2f;
    float fieldView = 35.0f;
    float offset = 10.0f;

    static constexpr float kClosestDistance = 9.0f;
    static constexpr float kDragRange = 20.0f;  // units for a drag over the whole screen height
    static constexpr int kFreezeWindows = 3;
    static constexpr double kLandscapeAspect = 1.2;  // width / height above which the screen lies
    static constexpr float kLandscapeFieldOfView = 35.0f;
    static constexpr float kLandscapeShiftX = -1.0f;  // the tower sits left of the start camera's axis

private:
    // Field of view and sideways shift for the current screen shape.
    void FitScreen();
    void UpdateCamera();
    void UpdateCloset();

    void OnFloorUnlock(const Payload&);
    void OnFactoryChange(const Payload&);
    void OnUnlockAllView(const Payload&);
    void OnCameraToLastLockFloor(const Payload&);

    bool isClosest_ = false;
    glm::ivec2 screen_{0};  // the screen size the angle was chosen for
    float shiftX_ = 0.0f;   // sideways shift applied for that size
    std::vector<Send::Subscription> subs_;
};
