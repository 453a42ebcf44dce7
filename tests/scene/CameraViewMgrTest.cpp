#include <gtest/gtest.h>

#include "platform/render3d/Camera.h"
#include "platform/scene/GameObject.h"
#include "scene/CameraViewMgr.h"
#include "support/EconomyFixture.h"
#include "ui/WindowMgr.h"

namespace {

// Runs the camera's update inside the frame, where the main loop runs it (the button's down edge
// is only visible there).
class CameraDriver : public engine::Component {
public:
    void Update() override { CameraViewMgr::Instance().Update(); }
};

// The factory camera over hand-made floors: the camera starts at z = -5 looking down the stack.
class CameraViewMgrTest : public EconomyFixture {
protected:
    static constexpr float kStartZ = -5.0f;

    void SetUp() override {
        EconomyFixture::SetUp();
        AddDefaultTables();
        StartEconomy();
        bus.Listen({SendType::CameraClosetChange});
        eng->scene().Create("Driver")->AddComponent<CameraDriver>();
    }

    engine::Camera* MakeCamera(float fov = 35) {
        engine::GameObject* go = eng->scene().Create("Main Camera");
        go->SetTag("MainCamera");
        go->transform().SetPosition({0, 12, kStartZ});
        auto* cam = go->AddComponent<engine::Camera>();
        cam->SetFieldOfView(fov);
        return cam;
    }
    void Screen(int w, int h) {
        eng->input().screenWidth = w;
        eng->input().screenHeight = h;
    }
    // Opens floors 1..n of factory 1 (the factory on screen) as the model does, with the message.
    void Unlock(int n) {
        for (int i = 1; i <= n; ++i) {
            Floor(1, i).State = FloorState::Unlock;
            Send::SendMsg(SendType::FloorUnlock);
        }
    }
    CameraViewMgr& mgr() { return CameraViewMgr::Instance(); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) eng->Frame();
    }
    void Press(glm::vec2 p) {
        eng->input().pointer = p;
        eng->input().primaryHeld = true;
        Step();
    }
    void DragTo(glm::vec2 p) {
        eng->input().pointer = p;
        Step();
    }
    void Release() {
        eng->input().primaryHeld = false;
        Step();
    }
    float CameraZ() { return mgr().m_camera->transform().position().z; }
};

TEST_F(CameraViewMgrTest, RangeIsOneFloorMoreThanTheUnlockedOnes) {
    MakeCamera();
    mgr().Init();
    EXPECT_FLOAT_EQ(mgr().highest, kStartZ - 3);  // no floor open yet
    Unlock(10);
    EXPECT_FLOAT_EQ(mgr().highest, kStartZ - 33);
}

TEST_F(CameraViewMgrTest, FieldOfViewFollowsTheScreenShape) {
    struct Case {
        int w, h;
        float fov;
        float x;  // where the camera starts across the tower
    };
    // A lying screen gets a wider angle than a square one and looks at the tower from its middle.
    for (Case c :
         {Case{500, 1000, 40, 0}, Case{700, 1000, 35, 0}, Case{600, 1000, 35, 0}, Case{710, 1000, 30, 0},
          Case{400, 1000, 40, 0}, Case{1000, 1000, 30, 0}, Case{960, 540, 35, -1}, Case{1280, 720, 35, -1}}) {
        SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h);
        Screen(c.w, c.h);
        engine::Camera* cam = MakeCamera(35);
        mgr().Init();
        EXPECT_FLOAT_EQ(cam->fieldOfView(), c.fov);
        EXPECT_FLOAT_EQ(cam->transform().position().x, c.x);
        EXPECT_FLOAT_EQ(mgr().defaultPos.x, c.x);
        mgr().Clear();
        cam->gameObject().SetActive(false);  // the next case's camera becomes the main one
    }
}

// A phone turned between frames: the angle and the sideways shift follow, the scrolled height stays.
TEST_F(CameraViewMgrTest, AScreenSizeChangeBetweenFramesRefitsTheAngle) {
    Screen(500, 1000);
    engine::Camera* cam = MakeCamera(35);
    mgr().Init();
    Unlock(4);
    Send::SendMsg(SendType::CameraToLastLockFloor);
    eng->RunFor(2.0);
    const float z = CameraZ();
    ASSERT_LT(z, kStartZ - 10);
    struct Case {
        int w, h;
        float fov, x;
    };
    for (Case c : {Case{1000, 500, 35, -1}, Case{1000, 1000, 30, 0}, Case{500, 1000, 40, 0}}) {
        SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h);
        Screen(c.w, c.h);
        Step(3);
        EXPECT_FLOAT_EQ(cam->fieldOfView(), c.fov);
        EXPECT_FLOAT_EQ(cam->transform().position().x, c.x);
        EXPECT_FLOAT_EQ(mgr().defaultPos.x, c.x);
        EXPECT_NEAR(CameraZ(), z, 1e-3);
    }
    // Back at the bottom the camera rests on the new shape's start point.
    Send::SendMsg(SendType::FactoryChange);
    EXPECT_EQ(cam->transform().position(), mgr().defaultPos);
}

TEST_F(CameraViewMgrTest, DragsPastTheDeadZoneMoveFromTheDragStartAndClampAtBothEnds) {
    Screen(540, 1000);
    MakeCamera();
    Unlock(10);
    mgr().Init();
    Press({270, 500});
    DragTo({270, 509});  // 9 px: inside the dead zone
    EXPECT_FLOAT_EQ(mgr().targetPos.z, kStartZ);
    DragTo({270, 600});  // up the screen (y grows upwards) by 100 px of 1000: 2 units, from the start
    EXPECT_FLOAT_EQ(mgr().targetPos.z, kStartZ - 2);
    DragTo({270, 5000});  // far past the top
    EXPECT_FLOAT_EQ(mgr().targetPos.z, mgr().highest);
    Step(120);
    EXPECT_NEAR(CameraZ(), mgr().highest, 1e-3);
    EXPECT_GE(CameraZ(), mgr().highest);
    Release();
    Press({270, 900});
    DragTo({270, -5000});  // far past the ground floor
    EXPECT_FLOAT_EQ(mgr().targetPos.z, kStartZ);
    for (int i = 0; i < 120; ++i) {
        Step();
        ASSERT_LE(CameraZ(), kStartZ + 1e-4f);
    }
    EXPECT_NEAR(CameraZ(), kStartZ, 1e-3);
}

TEST_F(CameraViewMgrTest, NearTopFlagTurnsAfterTheFourthUnlockAndIsSentOnlyOnChange) {
    MakeCamera();
    mgr().Init();
    Send::SendMsg(SendType::CameraToLastLockFloor);
    Step();
    EXPECT_FALSE(mgr().IsClosest());
    for (int i = 1; i <= 3; ++i) {
        Unlock(i);  // floors 1..i open: the top moves 3 units per floor past the target
        Step();
        EXPECT_FALSE(mgr().IsClosest()) << i << " unlocks";
    }
    EXPECT_EQ(bus.Count(SendType::CameraClosetChange), 0);
    Unlock(4);  // 12 units from the target now
    Step(3);
    EXPECT_TRUE(mgr().IsClosest());
    EXPECT_EQ(bus.Count(SendType::CameraClosetChange), 1);
}

TEST_F(CameraViewMgrTest, AFactoryChangeSnapsToTheGroundFloorWithoutGliding) {
    MakeCamera();
    Unlock(5);
    mgr().Init();
    Send::SendMsg(SendType::CameraToLastLockFloor);
    Step(90);
    ASSERT_NEAR(CameraZ(), kStartZ - 18, 1e-3);
    Send::SendMsg(SendType::FactoryChange);
    EXPECT_FLOAT_EQ(CameraZ(), kStartZ);
    Step();
    EXPECT_FLOAT_EQ(CameraZ(), kStartZ);  // no spring left over from the glide
    EXPECT_FLOAT_EQ(mgr().targetPos.z, kStartZ);
}

TEST_F(CameraViewMgrTest, ThreeOpenWindowsFreezeItMidGlideAndIgnoreDrags) {
    Screen(540, 1000);
    MakeCamera();
    Unlock(10);
    mgr().Init();
    Send::SendMsg(SendType::CameraToLastLockFloor);
    Step(3);
    float z = CameraZ();
    ASSERT_LT(z, kStartZ);
    WindowMgr::Instance().openList = {"A", "B", "C"};
    Step(30);
    EXPECT_FLOAT_EQ(CameraZ(), z);
    float target = mgr().targetPos.z;
    Press({270, 100});
    DragTo({270, 900});
    EXPECT_FLOAT_EQ(mgr().targetPos.z, target);
    Release();
    WindowMgr::Instance().openList = {"A", "B"};
    Step(120);
    EXPECT_NEAR(CameraZ(), mgr().highest, 1e-3);
}

TEST_F(CameraViewMgrTest, ShowingWithoutACameraLogsAndDoesNothing) {
    mgr().Init();
    mgr().ShowCamera(false);
    EXPECT_TRUE(log.Contains("m_camera is not find"));
    Step(2);  // no camera: no input read, no crash
    EXPECT_FALSE(mgr().CanCtrl());
}

}  // namespace
