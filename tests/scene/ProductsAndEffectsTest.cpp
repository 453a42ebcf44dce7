/*
 * Exercises what moves and flashes in the scene: products carried along a belt, pooled pop-ups and
 * flying coins, animation events, trigger relays and spinning objects. Each test builds small
 * scene objects by hand or takes a template instance from the object pool, hands it data, then
 * advances virtual time and reads the transform, state or text that results. The pool is
 * initialised in the fixture after the engine exists, and the tests that fetch effects rely on
 * that order. Timing checks sit on both sides of an expected moment, so changing a duration in the
 * game code shows up here.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "economy/ProductInfo.h"
#include "framework/ObjectPool.h"
#include "framework/ToolMgr.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/render3d/ParticleSystem.h"
#include "platform/render3d/Text3D.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "progression/BoostMgr.h"
#include "scene/AnimationEvent.h"
#include "scene/FxCoinProxy.h"
#include "scene/FxEarnProxy.h"
#include "scene/ProductView.h"
#include "scene/RotateProxy.h"
#include "scene/TriggerProxy.h"
#include "support/GameFixture.h"
#include "victims/FXType.h"

namespace {

class ProductsAndEffectsTest : public GameFixture {
protected:
    // The base call creates the engine and registers the game components, so it comes before the
    // pool's Init. The pooled effects fetched below come from the pool set up here.
    void SetUp() override {
        GameFixture::SetUp();
        ObjectPool::Instance().Init();
    }
    // Names need not be unique: a loop below creates several objects called "Product", so tests
    // keep the returned pointer instead of looking the object up again.
    engine::GameObject* At(const char* name, glm::vec3 p) {
        engine::GameObject* go = eng->scene().Create(name);
        go->transform().SetPosition(p);
        return go;
    }
};

TEST_F(ProductsAndEffectsTest, AProductSitsOnTheBeltAtItsClampedProgress) {
    engine::GameObject* start = At("StartPoint", {-2, 1, 4});
    engine::GameObject* target = At("TargetPoint", {6, 1, 0});
    ProductInfo info("p1");
    ProductView view(At("Milk", {0, 0, 0}), ProductType::Milk);
    view.SetData(&info, &start->transform(), &target->transform());
    EXPECT_EQ(view.State, ItemState::InUse);
    EXPECT_EQ(view.SID, "p1");
    struct Case {
        float progress;
        glm::vec3 at;
    };
    // Progress 0.25 gives x = -2 + 0.25 * 8 = 0 and z = 4 - 0.25 * 4 = 3, with y unchanged. The
    // last two cases leave the 0 to 1 range: -0.7 must land on the start and 3.0 on the target,
    // not beyond them.
    for (Case c : {Case{0, {-2, 1, 4}}, Case{1, {6, 1, 0}}, Case{0.25f, {0, 1, 3}}, Case{-0.7f, {-2, 1, 4}},
                   Case{3.0f, {6, 1, 0}}}) {
        // SetData ran once, before the loop, so the view has to read the new progress through the
        // pointer it was given. The info must therefore outlive its use by the view.
        info.Progress = c.progress;
        view.Update();
        glm::vec3 p = view.Trans()->position();
        EXPECT_NEAR(glm::distance(p, c.at), 0, 1e-5) << "progress " << c.progress;
    }
    // The last case left the product at the target. Completing hides it and sets its state to
    // None, but must not move it.
    view.Complete();
    EXPECT_FALSE(view.ItemGO()->activeSelf());
    EXPECT_EQ(view.State, ItemState::None);
    // Progress 0 would send a product that is still bound back to (-2, 1, 4), so staying at (6, 1,
    // 0) proves that Update no longer follows this info.
    info.Progress = 0;
    view.Update();  // no model bound: stays where it was
    EXPECT_NEAR(glm::distance(view.Trans()->position(), glm::vec3(6, 1, 0)), 0, 1e-5);
}

TEST_F(ProductsAndEffectsTest, EggsTurnAboutTheVerticalAxisAndEveryProductGrowsToFullSize) {
    engine::GameObject* start = At("StartPoint", {0, 0, 0});
    engine::GameObject* target = At("TargetPoint", {1, 0, 0});
    ProductInfo info("p");
    for (ProductType type : {ProductType::Egg, ProductType::Milk, ProductType::Wool}) {
        SCOPED_TRACE(engine::EnumName(type));
        engine::GameObject* go = At("Product", {0, 0, 0});
        // A starting yaw of 30 tells the two outcomes apart: an egg is set to 180 whatever it had,
        // while milk and wool keep their 30.
        go->transform().SetLocalEulerAngles({0, 30, 0});
        go->transform().SetLocalScale(glm::vec3(0.2f));
        ProductView view(go, type);
        view.SetData(&info, &start->transform(), &target->transform());
        glm::vec3 e = go->transform().localEulerAngles();
        float yaw = type == ProductType::Egg ? 180.0f : 30.0f;
        // The remainder folds the difference into -180 to 180, so equal angles written differently
        // still match: -180 against 180 differs by -360, which folds to 0.
        EXPECT_NEAR(std::abs(std::remainder(e.y - yaw, 360.0f)), 0, 1e-3) << e.y;
        EXPECT_NEAR(std::abs(std::remainder(e.x, 360.0f)) + std::abs(std::remainder(e.z, 360.0f)), 0, 1e-3);
        // Growth must still be running after 0.25 s and be over by 0.55 s, which brackets its
        // length without fixing the easing curve.
        eng->RunFor(0.25);
        EXPECT_GT(go->transform().localScale().x, 0.2f);
        EXPECT_LT(go->transform().localScale().x, 1.0f);
        eng->RunFor(0.3);
        EXPECT_FLOAT_EQ(go->transform().localScale().x, 1.0f);
        // The view clears its tween pointer when growth ends. The next test reads the same pointer
        // to tell whether a new growth was started.
        EXPECT_EQ(view.scaleTW, nullptr);
    }
}

// A reused view that had grown fully needs no growth; one taken off the belt mid-growth grows on
// from where it stopped, as a fresh tween from its scale would. An egg turned away meanwhile is
// turned back.
TEST_F(ProductsAndEffectsTest, AReusedProductGrowsOnlyWhenItStoppedShortOfFullSize) {
    engine::GameObject* start = At("StartPoint", {0, 0, 0});
    engine::GameObject* target = At("TargetPoint", {1, 0, 0});
    ProductInfo info("p");
    engine::GameObject* go = At("Product", {0, 0, 0});
    go->transform().SetLocalScale(glm::vec3(0.3f));
    ProductView view(go, ProductType::Egg);
    view.SetData(&info, &start->transform(), &target->transform());
    // Kept as the reference for an egg's rotation on the belt. The object is turned to yaw 30
    // further down, and binding it again must restore exactly this rotation.
    const glm::quat turned = go->transform().localRotation();
    // At 0.2 s the growth from 0.3 is still under way, so Complete interrupts it. The two
    // assertions on the scale make sure of that, as the rest of the test would mean nothing
    // otherwise.
    eng->RunFor(0.2);
    view.Complete();
    float cut = go->transform().localScale().x;
    ASSERT_GT(cut, 0.3f);
    ASSERT_LT(cut, 1.0f);
    view.SetData(&info, &start->transform(), &target->transform());
    ASSERT_NE(view.scaleTW, nullptr) << "cut short: grows again";
    eng->RunFor(0.6);
    EXPECT_EQ(go->transform().localScale(), glm::vec3(1.0f));
    view.Complete();
    go->transform().SetLocalEulerAngles({0, 30, 0});
    view.SetData(&info, &start->transform(), &target->transform());
    EXPECT_EQ(view.scaleTW, nullptr) << "full size already";
    EXPECT_EQ(go->transform().localScale(), glm::vec3(1.0f));
    EXPECT_EQ(go->transform().localRotation(), turned);
}

TEST_F(ProductsAndEffectsTest, ThePopUpShowsTheBoostOnASecondLineOnlyAboveOne) {
    // The expected amount comes from the game's own formatter, so this test checks how the text is
    // put together and not how numbers are rounded.
    std::string amount = ToolMgr::ACNumToRound(1234, 3);
    ASSERT_FALSE(amount.empty());
    // Whole multipliers print without decimals, 2.0 as "x2", while 2.5 keeps its fraction. The
    // amount itself is shown as passed in, not multiplied by the boost.
    EXPECT_EQ(FxEarnProxy::EarnText(1234, 2.0f), "+" + amount + "\nx2");
    EXPECT_EQ(FxEarnProxy::EarnText(1234, 2.5f), "+" + amount + "\nx2.5");
    EXPECT_EQ(FxEarnProxy::EarnText(1234, 1.0f), "+" + amount);

    engine::GameObject* pop = ObjectPool::Instance().Get("Particle", "coinCount", nullptr, false);
    ASSERT_NE(pop, nullptr);
    auto* fx = pop->GetComponent<FxEarnProxy>();
    ASSERT_NE(fx, nullptr);
    ASSERT_NE(fx->txtEarn, nullptr);
    ASSERT_NE(fx->animEarn, nullptr);
    // SetData takes no multiplier, so the text has to follow the boost manager's value at the time
    // of each call. Setting it back to 1 must also remove the second line left from the previous
    // showing.
    BoostMgr::Instance().TotalMul = 2;
    fx->SetData(1234, nullptr);
    EXPECT_EQ(fx->txtEarn->text(), "+" + amount + "\nx2");
    BoostMgr::Instance().TotalMul = 1;
    fx->SetData(1234, nullptr);
    EXPECT_EQ(fx->txtEarn->text(), "+" + amount);
}

TEST_F(ProductsAndEffectsTest, APopUpLivesTwoSecondsFromItsLastShowing) {
    engine::GameObject* pop = ObjectPool::Instance().Get("Particle", "coinCount", nullptr, false);
    ASSERT_NE(pop, nullptr);
    auto* fx = pop->GetComponent<FxEarnProxy>();
    // The first showing would end at 2.0 s. The second starts at 1.5 s, so the pop-up must survive
    // the check at 2.5 s and be gone at 3.6 s, just past its new end at 3.5 s.
    fx->SetData(10, nullptr);
    eng->RunFor(1.5);
    fx->SetData(20, nullptr);  // taken again before the first showing ran out
    eng->RunFor(1.0);
    EXPECT_TRUE(pop->activeSelf());
    EXPECT_EQ(fx->State, ItemState::InUse);
    eng->RunFor(1.1);
    EXPECT_FALSE(pop->activeSelf());
    EXPECT_EQ(fx->State, ItemState::None);
    EXPECT_EQ(ObjectPool::Instance().Get("Particle", "coinCount", nullptr, false), pop);  // back in the pool
}

TEST_F(ProductsAndEffectsTest, ACoinWithRadiusZeroStartsItsFlightAtOnce) {
    struct Run {
        float radius;
        bool flyingAfterOneFrame;
    };
    for (Run r : {Run{0.0f, true}, Run{0.75f, false}}) {
        SCOPED_TRACE(r.radius);
        engine::GameObject* coin = ObjectPool::Instance().Get("Particle", "FxFly", nullptr, false);
        ASSERT_NE(coin, nullptr);
        auto* fx = coin->GetComponent<FxCoinProxy>();
        fx->SetData("coin");
        ASSERT_NE(fx->imgCoin, nullptr);
        EXPECT_EQ(fx->imgCoin->spriteName(), "coin");
        fx->Spawn({0, 0, 0}, {10, 0, 0}, r.radius, 2);
        EXPECT_FLOAT_EQ(coin->transform().localScale().x, 2);
        // The burst point lies exactly one radius away from the spawn point. With radius 0 the two
        // coincide, which leaves no burst to wait for.
        EXPECT_NEAR(glm::distance(fx->flyPos, fx->spawnPos), r.radius, 1e-4);
        Frames(2);
        // After two frames a coin without a burst is already closer than its initial 10 units. One
        // with radius 0.75 is still bursting and can have come at most 0.75 nearer, hence the
        // bound of 9.25.
        float toTarget = glm::distance(coin->transform().position(), fx->targetPos);
        if (r.flyingAfterOneFrame)
            EXPECT_LT(toTarget, 10.0f);
        else
            EXPECT_GE(toTarget, 10.0f - 0.75f);
        // the final flight is 10 units at 5 per second, after the burst (radius x 0.5 s)
        eng->RunFor(r.radius * 0.5 + 2.0 - 0.1);
        // For radius 0.75 the burst takes 0.375 s and the flight 2 s, so this check comes 2.275 s
        // after the two frames above. The 0.1 s margin has to cover those frames too.
        EXPECT_TRUE(coin->activeSelf());
        eng->RunFor(0.3);
        EXPECT_FALSE(coin->activeSelf());
    }
}

TEST_F(ProductsAndEffectsTest, RandomIdlePicksIdleTwoToFourAndNeverIdleOne) {
    // Each parameter leads from any state to its own idle, so the state reached reveals which one
    // was set. Idle1 is wired up as well, so that a wrong pick would be seen and not silently
    // ignored.
    nlohmann::json j = R"({
      "parameters": [ {"name": "idle1"}, {"name": "idle2"}, {"name": "idle3"}, {"name": "idle4"} ],
      "default": "Rest",
      "states": [ {"name": "Rest"}, {"name": "Idle1"}, {"name": "Idle2"}, {"name": "Idle3"}, {"name": "Idle4"} ],
      "transitions": [
        {"from": "Any", "to": "Idle1", "conditions": [{"param": "idle1"}]},
        {"from": "Any", "to": "Idle2", "conditions": [{"param": "idle2"}]},
        {"from": "Any", "to": "Idle3", "conditions": [{"param": "idle3"}]},
        {"from": "Any", "to": "Idle4", "conditions": [{"param": "idle4"}]} ] })"_json;
    std::string error;
    auto controller = engine::AnimatorController::FromJson(j, nullptr, error);
    ASSERT_TRUE(controller) << error;
    engine::GameObject* model = eng->scene().Create("Monster");
    auto* animator = model->AddComponent<engine::Animator>();
    animator->SetController(controller);
    auto* events = model->AddComponent<AnimationEvent>();
    std::map<std::string, int> seen;
    for (int i = 0; i < 300; ++i) {
        // Every round starts over, so the state counted below belongs to this round's pick and not
        // to an earlier one.
        animator->Rebind();
        events->RandomIdle();
        animator->Step(0.01f);
        ++seen[animator->GetCurrentStateName()];
    }
    // A zero count for Rest means every call led to a transition within a single step of 0.01 s.
    EXPECT_EQ(seen.count("Idle1"), 0u);
    EXPECT_EQ(seen.count("Rest"), 0u);
    // An even choice would give about 100 of the 300 rounds to each idle. Asking for more than 50
    // leaves room for chance but catches a strong bias.
    for (const char* s : {"Idle2", "Idle3", "Idle4"}) EXPECT_GT(seen[s], 50) << s;
}

TEST_F(ProductsAndEffectsTest, EventsFindTheFloorTwoLevelsUpAndLandPlaysItsEffect) {
    engine::GameObject* floor = eng->scene().Create("Floor1");
    engine::GameObject* holder = eng->scene().Create("Monster", floor);
    engine::GameObject* model = eng->scene().Create("Monster", holder);
    engine::GameObject* land = eng->scene().Create("Landfx", model);
    auto* ps = land->AddComponent<engine::ParticleSystem>();
    auto* events = model->AddComponent<AnimationEvent>();
    Frames(1);
    EXPECT_EQ(events->FloorRoot(), floor);
    // Stopped first, so that the effect playing afterwards can only be the work of Land.
    ps->Stop(true, true);
    EXPECT_FALSE(ps->isPlaying());
    // Methods are looked up by their text name, so the spelling here is part of the contract. For
    // the five names below only a successful call is checked, not its effect.
    EXPECT_TRUE(eng->components().methods().Invoke(*model, "Land"));
    EXPECT_TRUE(ps->isPlaying());
    for (const char* name : {"StartAttack", "StopAttack", "Shoot", "StopShoot", "RandomIdle"})
        EXPECT_TRUE(eng->components().methods().Invoke(*model, name)) << name;
}

TEST_F(ProductsAndEffectsTest, TriggerProxyRelaysEnterAndExitToItsHandlers) {
    engine::GameObject* hand = At("Hand", {0, 0, 0});
    hand->AddComponent<engine::SphereCollider>();
    auto* proxy = hand->AddComponent<TriggerProxy>();
    engine::GameObject* victim = At("Victim", {5, 0, 0});
    victim->AddComponent<engine::SphereCollider>();
    int enters = 0, exits = 0, removed = 0;
    // Adds one only when the other collider belongs to the victim, so contact with the wrong
    // object would leave the count at 0.
    proxy->onTriggerEnter.Add([&](engine::Collider& other) { enters += &other.gameObject() == victim; });
    int id = proxy->onTriggerEnter.Add([&](engine::Collider&) { ++removed; });
    proxy->onTriggerExit.Add([&](engine::Collider&) { ++exits; });
    proxy->onTriggerEnter.Remove(id);
    Frames(2);
    // The spheres overlap with centres 0.5 apart and are clear of each other at 5. Three frames
    // inside must still report one entry, not one per frame.
    victim->transform().SetPosition({0.5f, 0, 0});
    Frames(3);
    victim->transform().SetPosition({5, 0, 0});
    Frames(3);
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(removed, 0);
}

// A lone handler may take itself off while it runs: what it captured lives until it returns.
TEST_F(ProductsAndEffectsTest, ATriggerHandlerMayRemoveItselfWhileItRuns) {
    engine::GameObject* victim = At("Victim", {0, 0, 0});
    auto* collider = victim->AddComponent<engine::SphereCollider>();
    TriggerProxy::Callback callback;
    std::vector<std::size_t> seen;
    // Captured by reference, because the id is known only once Add has returned, after the lambda
    // was made.
    int id = 0;
    std::string held(64, 'x');  // too big for the function's own room: on the heap
    id = callback.Add([&callback, &seen, &id, held](engine::Collider&) {
        callback.Remove(id);
        // Reads the captured string after the handler has been removed. If removal destroyed the
        // running function at once, this would touch freed memory.
        seen.push_back(held.size());
    });
    callback.Invoke(*collider);
    // The handler is gone by now, so the second call must add nothing and the list keeps its
    // single 64.
    callback.Invoke(*collider);
    EXPECT_EQ(seen, std::vector<std::size_t>{64});
    EXPECT_TRUE(callback.empty());
}

TEST_F(ProductsAndEffectsTest, RotateProxySpinsByItsTemplateSpeed) {
    nlohmann::json tree =
        R"({ "name": "Fan", "components": [ {"type": "RotateProxy", "speed": [0, 90, 0]} ] })"_json;
    engine::GameObject* fan = eng->templates().Instantiate(tree, "Fan", nullptr);
    ASSERT_NE(fan, nullptr);
    ASSERT_NE(fan->GetComponent<RotateProxy>(), nullptr);
    eng->RunFor(1.0);
    // At 90 degrees a second, one second turns forward from +z to +x. The z tolerance is the
    // strict one: 0.05 allows about 2.9 degrees, or some 0.03 s of turning.
    glm::vec3 forward = fan->transform().rotation() * glm::vec3(0, 0, 1);
    EXPECT_NEAR(forward.x, 1.0f, 0.03f);  // a quarter turn about y
    EXPECT_NEAR(forward.z, 0.0f, 0.05f);
}

TEST_F(ProductsAndEffectsTest, DeathEffectsAreTemplatesNamedAfterTheirType) {
    // The enumerator's name doubles as the template's name in the pool, so renaming one without
    // the other makes this lookup fail.
    for (FXType t : {FXType::Die, FXType::DieBlood}) {
        engine::GameObject* fx = ObjectPool::Instance().Get("Particle", engine::EnumName(t), nullptr, false);
        ASSERT_NE(fx, nullptr) << engine::EnumName(t);
        EXPECT_NE(fx->GetComponent<engine::ParticleSystem>(), nullptr);
    }
    EXPECT_EQ(static_cast<int>(FXType::Die), 0);
    EXPECT_EQ(static_cast<int>(FXType::DieBlood), 1);
}

}  // namespace
