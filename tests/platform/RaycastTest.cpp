/*
 * Casts rays at box, sphere and capsule colliders in a live scene, then goes from a screen point
 * through a camera to a hit point. Put places an object with one collider and Cast queries the
 * engine's physics. The first test keeps changing the same objects, so its later casts depend on
 * the layer and active changes before them.
 */
#include <gtest/gtest.h>

#include "framework/ToolMgr.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Raycast.h"
#include "platform/render3d/Camera.h"
#include "support/GameFixture.h"

namespace {

class RaycastTest : public GameFixture {
protected:
    template <class C>
    C* Put(const char* name, glm::vec3 at, int layer = 0) {
        auto* go = eng->scene().Create(name);
        go->transform().SetPosition(at);
        go->SetLayer(layer);
        return go->AddComponent<C>();
    }
    // By default the ray reaches 100 units and the mask has every layer's bit set.
    std::optional<engine::RaycastHit> Cast(glm::vec3 o, glm::vec3 d, float max = 100, unsigned mask = ~0u) {
        return engine::Raycast(eng->physics(), o, d, max, mask);
    }
};

TEST_F(RaycastTest, NearestHitOfEachShapeWithinRangeAndLayer) {
    auto* sphere = Put<engine::SphereCollider>("Sphere", {0, 0, 10});
    // With size 2 the box spans z 4 to 6, in front of the sphere at 10.
    auto* box = Put<engine::BoxCollider>("Box", {0, 0, 5});
    box->size = {2, 2, 2};
    auto* capsule = Put<engine::CapsuleCollider>("Capsule", {3, 0, 4});
    capsule->radius = 0.5f;
    // The height includes the round ends: the capsule reaches y 1.5, and its straight side stops
    // at 1.5 - 0.5 = 1, so a ray at 0.9 still meets the side at x 3 + 0.5.
    capsule->height = 3;
    auto hit = Cast({0, 0, 0}, {0, 0, 2});  // the direction need not be unit length
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, box);
    // Distance is in world units, not multiples of the direction, which would give 2.
    EXPECT_NEAR(hit->distance, 4, 1e-4);
    EXPECT_NEAR(hit->point.z, 4, 1e-4);
    EXPECT_FALSE(Cast({0, 0, 0}, {0, 0, 1}, 3.9f));  // out of range
    auto side = Cast({0, 0, 4}, {1, 0, 0});          // starts inside the box
    ASSERT_TRUE(side);
    EXPECT_EQ(side->collider, box);
    // A start within a collider counts as a hit at distance 0; z 4 is the box's very face.
    EXPECT_EQ(side->distance, 0);
    auto cap = Cast({10, 0.9f, 4}, {-1, 0, 0});  // the capsule's side, off its centre height
    ASSERT_TRUE(cap);
    EXPECT_EQ(cap->collider, capsule);
    EXPECT_NEAR(cap->point.x, 3.5f, 1e-4);
    auto top = Cast({3, 10, 4}, {0, -1, 0});  // down onto its cap
    ASSERT_TRUE(top);
    EXPECT_NEAR(top->point.y, 1.5f, 1e-4);
    sphere->gameObject().SetLayer(4);
    auto far = Cast({0, 0, 20}, {0, 0, -1}, 100, 1u << 4);  // only the water layer
    ASSERT_TRUE(far);
    EXPECT_EQ(far->collider, sphere);
    // From z 20 to the sphere's near side at 10.5, a radius of 0.5.
    EXPECT_NEAR(far->distance, 9.5f, 1e-4);
    box->gameObject().SetActive(false);
    eng->Frame();
    auto past = Cast({0, 0, 0}, {0, 0, 1}, 100, 1u);
    EXPECT_FALSE(past);  // the box is off, the sphere is on another layer, the capsule is aside
}

TEST_F(RaycastTest, RayToPointGoesThroughTheCamera) {
    auto* cam = eng->scene().Create("Cam")->AddComponent<engine::Camera>();
    // On a 100 by 100 screen the point {50, 50} is the centre, so the ray runs straight along z to
    // the floor's near face, 10 - 0.5.
    eng->input().screenWidth = 100;
    eng->input().screenHeight = 100;
    auto* floor = Put<engine::BoxCollider>("Floor", {0, 0, 10});
    floor->size = {20, 20, 1};
    auto p = ToolMgr::RayToPoint({50, 50}, 50, "Default", cam);
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->z, 9.5f, 1e-3);
    // Each call changes one argument of the hit above; a range of 5 ends short of 9.5, and an
    // unknown layer or null camera gives no point.
    EXPECT_FALSE(ToolMgr::RayToPoint({50, 50}, 5, "Default", cam));
    EXPECT_FALSE(ToolMgr::RayToPoint({50, 50}, 50, "Water", cam));
    EXPECT_FALSE(ToolMgr::RayToPoint({50, 50}, 50, "NoSuchLayer", cam));
    EXPECT_FALSE(ToolMgr::RayToPoint({50, 50}, 50, "Default", nullptr));
}

}  // namespace
