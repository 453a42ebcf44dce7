/*
 * Runs the factory camera around a target position. Input and messages change targetPos, and
 * Update eases the camera towards it, then reports when the target crosses the distance limit to
 * the far end of the range. The range runs from defaultPos.z down to highest, which is recomputed
 * when floors unlock or the factory changes. Init must run first, as it finds the camera and
 * subscribes to the messages.
 */
#include "scene/CameraViewMgr.h"

#include <algorithm>
#include <cmath>

#include "economy/FactoryMgr.h"
#include "platform/Engine.h"
#include "platform/core/SmoothDamp.h"
#include "platform/log/Log.h"
#include "platform/render3d/Camera.h"
#include "platform/scene/GameObject.h"
#include "ui/WindowMgr.h"

void CameraViewMgr::Init() {
    m_camera = engine::Camera::main();
    if (m_camera) {
        fieldView = m_camera->fieldOfView();
        defaultPos = targetPos = m_camera->transform().position();
        // Zeroed before FitScreen so that the full shift is applied to the freshly read start
        // position.
        shiftX_ = 0.0f;
        FitScreen();
    }
    // Taken after FitScreen, so the drag origin includes the sideways shift.
    lastPos = targetPos;
    GetHighest();
    InitMsg();
}

void CameraViewMgr::FitScreen() {
    const auto& input = engine::Engine::Current().input();
    screen_ = {input.screenWidth, input.screenHeight};
    // The height is raised to at least 1 to avoid dividing by zero. For example, 1080x1920 gives
    // 0.5625 and keeps the scene's own angle, 1080x2400 gives 0.45 and takes 40, and 3:4 gives
    // 0.75 and takes 30.
    double a = static_cast<double>(static_cast<float>(input.screenWidth) /
                                   static_cast<float>(std::max(1, input.screenHeight)));
    // Wide screens see more of the floors at a narrower angle; tall phones need a wider one.
    // Landscape keeps four floors in the strip between the top bar and the bottom buttons
    // and puts the tower in the middle, between the HUD's side columns.
    float shiftX = 0.0f;
    if (a > kLandscapeAspect) {
        m_camera->SetFieldOfView(kLandscapeFieldOfView);
        shiftX = kLandscapeShiftX;
    } else if (a > 0.7) {
        m_camera->SetFieldOfView(30);
    } else if (a <= 0.5) {
        m_camera->SetFieldOfView(40);
    } else {
        m_camera->SetFieldOfView(fieldView);
    }
    // Only the sideways shift changes: the height the player scrolled to stays.
    float dx = shiftX - shiftX_;
    // Remembering the applied shift makes it reversible: turning to landscape moves x by -1,
    // turning back moves it by 0 - (-1) = +1.
    shiftX_ = shiftX;
    defaultPos.x += dx;
    targetPos.x += dx;
    lastPos.x += dx;
    glm::vec3 p = m_camera->transform().position();
    m_camera->transform().SetPosition({p.x + dx, p.y, p.z});
}

void CameraViewMgr::Update() {
    // A turned phone or a resized window: the angle and the shift follow the new shape.
    const auto& input = engine::Engine::Current().input();
    // FitScreen uses m_camera unchecked, so its callers test the pointer first.
    if (m_camera && screen_ != glm::ivec2(input.screenWidth, input.screenHeight)) FitScreen();
    UpdateCamera();
    UpdateCloset();
}

void CameraViewMgr::InitMsg() {
    subs_.push_back(
        Send::Subscribe(SendType::FloorUnlock, BroadcastCallBack::Of<&CameraViewMgr::OnFloorUnlock>(this)));
    subs_.push_back(Send::Subscribe(SendType::FactoryChange,
                                    BroadcastCallBack::Of<&CameraViewMgr::OnFactoryChange>(this)));
    subs_.push_back(Send::Subscribe(SendType::UnlockAllView,
                                    BroadcastCallBack::Of<&CameraViewMgr::OnUnlockAllView>(this)));
    subs_.push_back(Send::Subscribe(SendType::CameraToLastLockFloor,
                                    BroadcastCallBack::Of<&CameraViewMgr::OnCameraToLastLockFloor>(this)));
}

void CameraViewMgr::ClearMsg() {
    subs_.clear();
}

void CameraViewMgr::Clear() {
    ClearMsg();
}

void CameraViewMgr::ShowCamera(bool show) {
    if (!m_camera) {
        engine::Log::Error("m_camera is not find");
        return;
    }
    if (m_camera->enabled() != show) m_camera->SetEnabled(show);
}

// Two open windows still allow scrolling; the third freezes the camera where it is.
bool CameraViewMgr::CanCtrl() const {
    return m_camera && m_camera->enabled() &&
           static_cast<int>(WindowMgr::Instance().openList.size()) < kFreezeWindows;
}

bool CameraViewMgr::ClosestLast() const {
    return std::abs(highest - targetPos.z) > kClosestDistance;
}

// Floors grow along -z, so the top is the smallest z. With defaultPos.z at 0 and 4 unlocked floors
// it is 0 - 3 * 5 = -15.
void CameraViewMgr::GetHighest() {
    highest =
        defaultPos.z - perFloorHeight * static_cast<float>(FactoryMgr::Instance().GetUnlcokFloorCount() + 1);
}

void CameraViewMgr::UpdateCamera() {
    if (!CanCtrl()) return;
    auto& eng = engine::Engine::Current();
    const auto& input = eng.input();
    // The press fixes both the pointer and the target it started from; the drag below is measured
    // from this pair, not added up frame by frame.
    if (input.GetPrimaryDown()) {
        downPos = input.pointer;
        lastPos = targetPos;
    }
    if (input.GetPrimary() && glm::distance(glm::vec3(downPos, 0), glm::vec3(input.pointer, 0)) > offset) {
        inputPos = input.pointer;
        float screenHeight = static_cast<float>(std::max(1, input.screenHeight));
        // On a screen 2400 high, moving the pointer's y from 1200 to 960 adds 240 / 2400 * 20 = 2
        // units, so a start at -6 gives -4.
        float z = lastPos.z + (downPos.y - input.pointer.y) / screenHeight * kDragRange;
        // std::clamp needs highest to be no greater than defaultPos.z, which GetHighest ensures
        // for a floor count of 0 or more.
        targetPos.z = std::clamp(z, highest, defaultPos.z);
    }
    engine::Transform& t = m_camera->transform();
    t.SetPosition(engine::SmoothDamp(t.position(), targetPos, velocity, smoothTime, eng.time().deltaTime()));
}

void CameraViewMgr::UpdateCloset() {
    bool c = ClosestLast();
    if (c == isClosest_) return;
    // Stored before sending, so a receiver that asks IsClosest() during the message gets the new
    // value.
    isClosest_ = c;
    Send::SendMsg(SendType::CameraClosetChange);
}

void CameraViewMgr::OnFloorUnlock(const Payload&) {
    GetHighest();
}

// Jumps instead of gliding: target and camera both go to the start position, and the velocity is
// cleared so no motion carries over from the previous factory.
void CameraViewMgr::OnFactoryChange(const Payload&) {
    lastPos = targetPos = defaultPos;
    velocity = glm::vec3(0.0f);
    if (m_camera) m_camera->transform().SetPosition(defaultPos);
    GetHighest();
}

void CameraViewMgr::OnUnlockAllView(const Payload&) {
    GetHighest();
}

// Only the target moves; UpdateCamera glides there while CanCtrl() holds.
void CameraViewMgr::OnCameraToLastLockFloor(const Payload&) {
    targetPos.z = highest;
}
