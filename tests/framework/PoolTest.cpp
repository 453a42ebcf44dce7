#include <gtest/gtest.h>

#include "framework/InstantiateMgr.h"
#include "framework/ObjectPool.h"
#include "support/GameFixture.h"
#include "support/Probe.h"

namespace {

class PoolTest : public GameFixture {
protected:
    void SetUp() override {
        // The base SetUp is not called, because the engine has to start with the test assets in
        // place of the default ones.
        auto o = DefaultOptions();
        o.assets = FT_TESTS_DIR "/data/assets";
        Start(o);
        eng->components().Register<Probe>();
        ObjectPool::Instance().Init();
        InstantiateMgr::Instance().Init();
    }
    ObjectPool& pool() { return ObjectPool::Instance(); }
};

TEST_F(PoolTest, GetReusesARecycledObjectOnceThenMakesNewOnes) {
    auto* parent = eng->scene().Create("Parent");
    auto* first = pool().Get("Test", "Cube", parent, true);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "Cube(Clone)");
    EXPECT_EQ(first->parent(), parent);
    // The template sits at (4, 0, 0), so the zero comes from the reset flag and not from the
    // asset.
    EXPECT_EQ(first->transform().localPosition(), glm::vec3(0.0f));  // reset asked
    pool().Recycle(first, true);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(first->parent(), pool().poolTrans);
    auto* again = pool().Get("Test", "Cube", parent, false);
    // The only recycled object has just been handed out, so this call has to make a new clone.
    auto* fresh = pool().Get("Test", "Cube", parent, false);
    EXPECT_EQ(again, first);
    EXPECT_TRUE(again->activeSelf());
    EXPECT_NE(fresh, first);
    EXPECT_EQ(fresh->transform().localPosition(), glm::vec3(4, 0, 0));  // template's own position
}

TEST_F(PoolTest, ATemplateIsLoadedOnceAndAMissingOneGivesNothing) {
    pool().Get("Test", "Cube", false);
    pool().Get("Test", "Cube", false);
    // Two clones were made, but the template itself is held only once.
    EXPECT_EQ(pool().GODic.size(), 1u);
    EXPECT_EQ(pool().Get("Test", "Nope", false), nullptr);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Failed Load_UIPrefab from Prefab/Test/Nope"));
}

TEST_F(PoolTest, ObjectsFromElsewhereAreFiledUnderTheirOwnName) {
    auto* stray = eng->scene().Create("Cube");
    pool().Recycle(stray, false);
    auto* got = pool().Get("Test", "Cube", false);
    // The stray object was not made from Test/Cube, so sharing its name is not enough for it to be
    // handed out as that template's clone.
    EXPECT_NE(got, stray);
    EXPECT_EQ(pool().poolDic["Cube"].size(), 1u);
}

TEST_F(PoolTest, AnObjectRecycledTwiceIsFiledOnce) {
    auto* cube = pool().Get("Test", "Cube", false);
    pool().Recycle(cube, true);
    pool().Recycle(cube, true);
    // The second call must change nothing but the log. Filed twice, the cube would go to both
    // callers below.
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "ObjectPool: Cube(Clone) is already in the pool"));
    // Handed out once, then a new one: never the same object to two users.
    auto* a = pool().Get("Test", "Cube", false);
    auto* b = pool().Get("Test", "Cube", false);
    EXPECT_EQ(a, cube);
    EXPECT_NE(b, cube);
}

// Floors of each animal share names ("Floor_1") in folders of their own.
TEST_F(PoolTest, TemplatesOfOneNameInTwoFoldersStayApart) {
    auto* plain = pool().Get("Test", "Cube", false);
    auto* other = pool().Get("Test/Other", "Cube", false);
    EXPECT_EQ(plain->name(), "Cube(Clone)");
    EXPECT_EQ(other->name(), "Cube(Clone)");
    EXPECT_EQ(other->transform().localPosition(), glm::vec3(0, 7, 0));
    pool().Recycle(plain, true);
    pool().Recycle(other, true);
    // Both clones carry the same name, so the pool must remember which folder each one came from.
    EXPECT_EQ(pool().Get("Test/Other", "Cube", false), other);
    EXPECT_EQ(pool().Get("Test", "Cube", false), plain);
}

// The keys a get files under are kept per folder and name: however the name is given, and
// whatever a user renamed the object to, it comes back from the same list under its own name.
TEST_F(PoolTest, ANameGivenAnyWayFindsTheSameIdleObjects) {
    auto* cube = pool().Get("Test", std::string("Cube"), false);
    cube->SetName("Renamed");
    pool().Recycle(cube, true);
    EXPECT_EQ(pool().poolDic["Test/Cube(Clone)"].size(), 1u);
    auto* again = pool().Get("Test", std::string_view("Cube"), false);
    EXPECT_EQ(again, cube);
    EXPECT_EQ(again->name(), "Cube(Clone)");
    pool().Recycle(again, true);
    EXPECT_EQ(pool().Get("Test", "Cube", false), cube);
    EXPECT_NE(pool().Get("Test", "Cube", false), cube);
}

// A user no picture sees holds an idle object back instead of taking it: the others get what
// they would have had it taken one.
TEST_F(PoolTest, ALentObjectStaysIdleButIsNotHandedOut) {
    EXPECT_FALSE(pool().Lend("Test", "Cube"));  // never made here
    auto* cube = pool().Get("Test", "Cube", false);
    EXPECT_FALSE(pool().Lend("Test", "Cube"));  // none idle: a get would make one
    pool().Recycle(cube, true);
    EXPECT_TRUE(pool().Lend("Test", "Cube"));
    EXPECT_FALSE(pool().Lend("Test", "Cube"));  // the one idle object is lent already
    auto* other = pool().Get("Test", "Cube", false);
    EXPECT_NE(other, cube);
    EXPECT_FALSE(cube->activeSelf());
    pool().GiveBack("Test", "Cube");
    EXPECT_EQ(pool().Get("Test", "Cube", false), cube);
    pool().GiveBack("Test", "Cube");  // nothing lent: no harm
    pool().Recycle(other, true);
    EXPECT_EQ(pool().Get("Test", "Cube", false), other);
}

TEST_F(PoolTest, InstantiateMgrKeepsOneInReserve) {
    auto& mgr = InstantiateMgr::Instance();
    auto* a = mgr.GetFromObjectPool("Test", "Cube");
    ASSERT_NE(a, nullptr);
    // Unlike ObjectPool, this manager hands the object out inactive and still under the pool's
    // parent; the caller has to place and activate it.
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(a->name(), "Cube(Clone)");
    EXPECT_EQ(a->parent(), pool().poolTrans);
    // one left; the next get refills first so the list never runs dry
    EXPECT_EQ(mgr.ObjectPoolDic["Cube"].size(), 0u);
    mgr.RecoveryObject(a);
    EXPECT_EQ(mgr.ObjectPoolDic["Cube"].size(), 1u);
    auto* b = mgr.GetFromObjectPool("Test", "Cube");
    EXPECT_EQ(b, a);
    // The list held only the returned object, so a second one was made before it was handed out: 1
    // + 1 - 1 = 1.
    EXPECT_EQ(mgr.ObjectPoolDic["Cube"].size(), 1u);
    EXPECT_EQ(mgr.GetFromObjectPool("Test", "Nope"), nullptr);
}

}  // namespace
