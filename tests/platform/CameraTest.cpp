/*
 * Tests the camera's conversions between world, screen and viewport, the choice of main camera,
 * SmoothDamp, and the one-frame edges of the pointer button. Camera tests build their objects with
 * MakeCamera and compare results with plain geometry. SmoothDamp is stepped directly, and its
 * velocity variable must be carried from call to call.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/core/SmoothDamp.h"
#include "platform/render3d/Camera.h"
#include "support/GameFixture.h"

namespace {

class CameraTest : public GameFixture {
protected:
    engine::Camera* MakeCamera(const std::string& name, glm::vec3 pos, glm::vec3 euler,
                               const char* tag = nullptr) {
        engine::GameObject* go = eng->scene().Create(name);
        if (tag) go->SetTag(tag);
        go->transform().SetPosition(pos);
        go->transform().SetEulerAngles(euler);
        auto* c = go->AddComponent<engine::Camera>();
        // This is the full vertical angle; the round trip test relies on half of it.
        c->SetFieldOfView(35);
        return c;
    }
};

TEST_F(CameraTest, WorldAndScreenPointsRoundTrip) {
    eng->input().screenWidth = 540;
    eng->input().screenHeight = 960;
    auto* cam = MakeCamera("Cam", {2, 10, -12}, {50, -10, 0});
    glm::vec3 ahead = cam->transform().position() + cam->transform().forward() * 7.0f;
    // The centre is half of 540 by 960, and z is the depth along the camera's forward axis, here
    // 7.
    glm::vec3 centre = cam->WorldToScreenPoint(ahead);
    EXPECT_NEAR(centre.x, 270.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 480.0f, 1e-3f);
    EXPECT_NEAR(centre.z, 7.0f, 1e-4f);
    // right of the camera is right on the screen, its up is up (y counts from the bottom)
    EXPECT_GT(cam->WorldToScreenPoint(ahead + cam->transform().right()).x, 270.0f);
    EXPECT_GT(cam->WorldToScreenPoint(ahead + cam->transform().up()).y, 480.0f);
    for (glm::vec3 p : {glm::vec3(0, 0, 0), glm::vec3(3, 1, -4), glm::vec3(-2, 0.5f, 5)}) {
        glm::vec3 s = cam->WorldToScreenPoint(p);
        // The depth in s.z makes the projection reversible. The ray below gets only x and y, so
        // the distance to p has to be supplied again.
        glm::vec3 back = cam->ScreenToWorldPoint(s);
        EXPECT_NEAR(glm::distance(back, p), 0.0f, 1e-3f);
        engine::Ray ray = cam->ScreenPointToRay(glm::vec2(s));
        EXPECT_NEAR(glm::distance(ray.GetPoint(glm::distance(ray.origin, p)), p), 0.0f, 2e-3f);
    }
    // the top edge of the picture is half the field of view above the axis
    glm::vec3 top = cam->ScreenToWorldPoint({270, 960, 1});
    // Undoing the camera's rotation puts the offset in its own axes, with z forward, so atan2(y,
    // z) is the angle above the axis: 35 / 2 = 17.5.
    glm::vec3 local = glm::inverse(cam->transform().rotation()) * (top - cam->transform().position());
    EXPECT_NEAR(glm::degrees(std::atan2(local.y, local.z)), 17.5f, 1e-3f);
    glm::vec3 vp = cam->WorldToViewportPoint(ahead);
    EXPECT_NEAR(vp.x, 0.5f, 1e-5f);
}

TEST_F(CameraTest, MainPrefersTheTaggedEnabledCamera) {
    auto* a = MakeCamera("A", {}, {});
    auto* b = MakeCamera("B", {}, {}, "MainCamera");
    EXPECT_EQ(engine::Camera::main(), b);
    b->SetEnabled(false);
    EXPECT_EQ(engine::Camera::main(), a);
    // Deactivating the object rules its camera out just as disabling the component did for B.
    a->gameObject().SetActive(false);
    EXPECT_EQ(engine::Camera::main(), nullptr);
}

TEST_F(CameraTest, SmoothDampGlidesWithoutOvershoot) {
    float x = 0, v = 0;
    float last = 0;
    int frames = 0;
    for (; frames < 120; ++frames) {
        x = engine::SmoothDamp(x, 10.0f, v, 0.2f, 1.0f / 60);
        ASSERT_LE(x, 10.0f);
        ASSERT_GE(x, last);
        last = x;
    }
    EXPECT_NEAR(x, 10.0f, 1e-3f);
    // a critically damped spring covers most of the way in one smooth time
    x = 0, v = 0;
    // Twelve steps of 1/60 s make 0.2 s. A critically damped spring of rate 2 / 0.2 covers 1 -
    // 3e^-2, about 0.59 of the way, so x lands near 5.9.
    for (int i = 0; i < 12; ++i) x = engine::SmoothDamp(x, 10.0f, v, 0.2f, 1.0f / 60);
    EXPECT_GT(x, 5.0f);
    EXPECT_LT(x, 7.0f);
    glm::vec3 p(0, 0, -3), vel(0);
    for (int i = 0; i < 240; ++i) p = engine::SmoothDamp(p, glm::vec3(0, 0, -30), vel, 0.2f, 1.0f / 60);
    EXPECT_NEAR(p.z, -30.0f, 1e-3f);
    // The motion runs towards negative z, so an overshoot would show as a value below -30.
    EXPECT_GE(p.z, -30.0f);
    // a zero time step stays put
    glm::vec3 still = engine::SmoothDamp(glm::vec3(1), glm::vec3(5), vel, 0.2f, 0.0f);
    EXPECT_EQ(still, glm::vec3(1));
}

TEST_F(CameraTest, PointerButtonEdgesLastOneFrame) {
    engine::InputState& in = eng->input();
    in.screenHeight = 960;
    in.SetPointerFromWindow(100, 60);
    // Window y counts from the top and pointer y from the bottom: 960 - 60 = 900. The screen
    // height must therefore be set first.
    EXPECT_EQ(in.pointer, glm::vec2(100, 900));
    in.primaryHeld = true;
    // The edge shows as soon as primaryHeld changes, before a frame has run; the next frame ends
    // it, while GetPrimary stays true.
    EXPECT_TRUE(in.GetPrimaryDown());
    Frames(1);
    EXPECT_FALSE(in.GetPrimaryDown());
    EXPECT_TRUE(in.GetPrimary());
    in.primaryHeld = false;
    EXPECT_TRUE(in.GetPrimaryUp());
    Frames(1);
    EXPECT_FALSE(in.GetPrimaryUp());
}

}  // namespace
