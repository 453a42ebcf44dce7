#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/render3d/MeshRenderer.h"
#include "platform/ui/RectTransform.h"
#include "support/GameFixture.h"

namespace {

// Two states: Sway keys the body's scale (picture only), the arm's rotation (a collider sits
// below it), a UI panel's position and the hand's activity; Wave keys only the arm, so entering
// it puts the body back, and holds its last key for as long again.
const char* kController = R"({
  "parameters": [ { "name": "wave", "type": "trigger" } ],
  "default": "Sway",
  "states": [
    { "name": "Sway", "clip": { "name": "Sway", "length": 0.5, "loop": true, "curves": [
      { "path": "Body", "property": "scale", "smooth": true,
        "keys": [[0, 1, 1, 1], [0.25, 1.3, 0.8, 1.1], [0.5, 1, 1, 1]] },
      { "path": "Arm", "property": "rotation", "keys": [[0, 0, 0, 0], [0.5, 40, 0, 10]] },
      { "path": "Panel", "property": "position", "keys": [[0, 0, 0, 0], [0.5, 0, 30, 0]] },
      { "path": "Arm/Hand", "property": "active", "keys": [[0, 1], [0.3, 0]] } ] } },
    { "name": "Wave", "clip": { "name": "Wave", "length": 0.4, "loop": false, "curves": [
      { "path": "Arm", "property": "rotation", "keys": [[0, 0, 0, 0], [0.4, -30, 0, 0]] } ] } }
  ],
  "transitions": [ { "from": "Any", "to": "Wave", "conditions": [ { "param": "wave" } ] },
                   { "from": "Wave", "to": "Sway", "exitTime": 2.0 } ]
})";

bool SameBits(const engine::Transform& a, const engine::Transform& b) {
    return std::memcmp(&a.localPosition(), &b.localPosition(), sizeof(glm::vec3)) == 0 &&
           std::memcmp(&a.localRotation(), &b.localRotation(), sizeof(glm::quat)) == 0 &&
           std::memcmp(&a.localScale(), &b.localScale(), sizeof(glm::vec3)) == 0;
}

// The same figure twice: one animator writes every frame ("deferPose": false), the other may
// wait. Whatever the frames did, the two must look alike once the poses are applied.
class PoseDeferralTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        std::string error;
        controller = engine::AnimatorController::FromJson(nlohmann::json::parse(kController), nullptr, error);
        ASSERT_NE(controller, nullptr) << error;
        eng->poses().SetEnabled(true);
        eager = MakeFigure("Eager", false);
        lazy = MakeFigure("Lazy", true);
    }

    engine::GameObject* MakeFigure(const std::string& name, bool defer) {
        engine::GameObject* root = eng->scene().Create(name);
        auto* body = eng->scene().Create("Body", root);
        body->AddComponent<engine::MeshRenderer>();
        eng->scene().Create("Head", body)->AddComponent<engine::MeshRenderer>();
        auto* arm = eng->scene().Create("Arm", root);
        eng->scene().Create("Hand", arm)->AddComponent<engine::SphereCollider>();
        eng->scene().Create("Panel", root)->AddComponent<engine::RectTransform>();
        auto* a = root->AddComponent<engine::Animator>();
        a->Load(nlohmann::json{{"deferPose", defer}});
        a->SetController(controller);
        return root;
    }
    engine::Animator& Anim(engine::GameObject* root) { return *root->GetComponent<engine::Animator>(); }
    engine::Transform& Part(engine::GameObject* root, const std::string& path) {
        return root->Find(path)->transform();
    }
    // Every part of the two figures holds the same bits.
    bool Alike() {
        for (const char* path : {"Body", "Body/Head", "Arm", "Arm/Hand", "Panel"})
            if (!SameBits(Part(eager, path), Part(lazy, path))) return false;
        return eager->Find("Arm/Hand")->activeSelf() == lazy->Find("Arm/Hand")->activeSelf();
    }

    std::shared_ptr<const engine::AnimatorController> controller;
    engine::GameObject* eager = nullptr;
    engine::GameObject* lazy = nullptr;
};

TEST_F(PoseDeferralTest, OnlyPictureCurvesWaitAndApplyingShowsTheFramesPose) {
    Frames(7);
    // the arm carries a collider, the panel is hit-tested, activity plays: written every frame
    for (const char* path : {"Arm", "Panel"})
        EXPECT_TRUE(SameBits(Part(eager, path), Part(lazy, path))) << path;
    EXPECT_EQ(eager->Find("Arm/Hand")->activeSelf(), lazy->Find("Arm/Hand")->activeSelf());
    // the body has not moved yet
    EXPECT_EQ(Part(lazy, "Body").localScale(), glm::vec3(1.0f));
    EXPECT_NE(Part(eager, "Body").localScale(), glm::vec3(1.0f));
    EXPECT_TRUE(Anim(lazy).posePending());
    EXPECT_FALSE(Anim(eager).posePending());
    eng->poses().Apply();
    EXPECT_TRUE(Alike());
    EXPECT_EQ(eng->poses().pendingCount(), 0u);
}

TEST_F(PoseDeferralTest, WhatChangesTheFigureTakesWhatWaitedIntoAccount) {
    struct Case {
        const char* name;
        std::function<void(engine::GameObject*)> act;
        bool stopped;  // the animator no longer runs: its pose must stand without a picture
    };
    const Case cases[] = {
        // a new state puts back what it does not key, over the pose its last step left
        {"transition", [this](engine::GameObject* f) { Anim(f).SetTrigger("wave"); }, false},
        {"rebind", [this](engine::GameObject* f) { Anim(f).Rebind(); }, false},
        {"new controller", [this](engine::GameObject* f) { Anim(f).SetController(controller); }, false},
        {"deactivated", [](engine::GameObject* f) { f->SetActive(false); }, true},
        {"animator removed", [this](engine::GameObject* f) { f->RemoveComponent(&Anim(f)); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Stop();
        SetUp();
        Frames(9);
        c.act(eager);
        c.act(lazy);
        Frames(1);
        if (!c.stopped) eng->poses().Apply();
        EXPECT_TRUE(Alike());
        Frames(17);
        eng->poses().Apply();
        EXPECT_TRUE(Alike());
    }
}

TEST_F(PoseDeferralTest, ACurveThatGainsAColliderBelowIsWrittenEveryFrameAgain) {
    Frames(3);
    for (auto* f : {eager, lazy})
        eng->scene().Create("Bumper", f->Find("Body"))->AddComponent<engine::SphereCollider>();
    Frames(2);
    EXPECT_TRUE(Alike());  // without an Apply
    EXPECT_FALSE(Anim(lazy).posePending());
}

TEST_F(PoseDeferralTest, AWaitingFigureCanGoAndSwitchingOffWritesTheRest) {
    engine::GameObject* third = MakeFigure("Third", true);
    Frames(4);
    EXPECT_EQ(eng->poses().pendingCount(), 2u);
    engine::GameObject::Destroy(third);
    Frames(1);  // gone at the end of the frame, while waiting
    EXPECT_EQ(eng->poses().pendingCount(), 1u);
    eng->poses().SetEnabled(false);
    EXPECT_TRUE(Alike());
    Frames(3);
    EXPECT_TRUE(Alike());  // off: written every frame
}

TEST_F(PoseDeferralTest, RunForStartsItsLastFrameFromTheAppliedPose) {
    // A script that places something from the animated body in its Update (a bar facing the
    // camera) sees the pose of the frame before, as it would with every frame written.
    struct Follower : engine::Component {
        engine::Transform* from = nullptr;
        glm::vec3 seen{0.0f};
        void Update() override { seen = from->localScale(); }
    };
    auto* eagerSeen = eng->scene().Create("EagerSeen")->AddComponent<Follower>();
    auto* lazySeen = eng->scene().Create("LazySeen")->AddComponent<Follower>();
    eagerSeen->from = &Part(eager, "Body");
    lazySeen->from = &Part(lazy, "Body");
    eng->RunFor(0.7);
    EXPECT_EQ(lazySeen->seen, eagerSeen->seen);
    EXPECT_TRUE(Anim(lazy).posePending());  // the last frame's pose waits again
}

TEST_F(PoseDeferralTest, AKeyHeldAtTheEndIsPutBackAfterAScriptMovedIt) {
    eng->poses().SetEnabled(false);
    Anim(eager).SetTrigger("wave");
    Frames(30);  // Wave has ended: its last key holds until the exit transition
    ASSERT_EQ(Anim(eager).GetCurrentStateName(), "Wave");
    glm::quat held = Part(eager, "Arm").localRotation();
    Part(eager, "Arm").SetLocalRotation(glm::quat(1, 0, 0, 0));
    Frames(1);
    EXPECT_EQ(Part(eager, "Arm").localRotation(), held);
}

TEST_F(PoseDeferralTest, RotationKeysTurnAsTheTransformsEulerAnglesDo) {
    // zero and negative-zero axes, one axis, all three, beyond a half turn
    std::string error;
    auto c = engine::AnimatorController::FromJson(nlohmann::json::parse(R"({
      "states": [ { "name": "Turn", "clip": { "name": "Turn", "length": 1, "loop": true, "curves": [
        { "path": "A", "property": "rotation", "keys": [[0, 0, 0, 0], [1, 95, 0, 0]] },
        { "path": "B", "property": "rotation", "smooth": true, "keys": [[0, -0.0, 30, -0.0], [1, 0, -200, 0]] },
        { "path": "C", "property": "rotation", "keys": [[0, 10, -20, 370], [1, -45, 181, 0]] } ] } } ] })"),
                                                  nullptr, error);
    ASSERT_NE(c, nullptr) << error;
    eng->poses().SetEnabled(false);
    engine::GameObject* root = eng->scene().Create("Turner");
    for (const char* name : {"A", "B", "C"}) eng->scene().Create(name, root);
    engine::GameObject* twin = eng->scene().Create("Twin");
    auto* a = root->AddComponent<engine::Animator>();
    a->SetController(c);
    for (int frame = 0; frame < 70; ++frame) {
        Frames(1);
        float t = a->GetNormalizedTime() - std::floor(a->GetNormalizedTime());
        for (std::size_t i = 0; i < 3; ++i) {
            const auto& curve = c->clips()[0].curves[i];
            twin->transform().SetLocalEulerAngles(glm::vec3(curve.Sample(t)));
            glm::quat want = twin->transform().localRotation();
            glm::quat got = root->Find(curve.path)->transform().localRotation();
            ASSERT_EQ(std::memcmp(&want, &got, sizeof want), 0) << curve.path << " at " << t;
        }
    }
}

// Receives the coasting test's clip events, noting which figure had them when.
class Beats : public engine::Component {
public:
    void Beat() { at.push_back(engine::Engine::Current().time().time()); }
    std::vector<double> at;
};

// A waiting figure coasts through the frames where nothing can fire: its times, events, state
// changes and the arm's every-frame writes must still come on the frames of one that never waits,
// whatever the frame steps were.
TEST_F(PoseDeferralTest, CoastingFramesMatchFullStepsWhateverTheSteps) {
    std::string error;
    auto c = engine::AnimatorController::FromJson(nlohmann::json::parse(R"({
      "parameters": [ { "name": "rest", "type": "bool" } ],
      "default": "Swing",
      "states": [
        { "name": "Swing", "clip": { "name": "Swing", "length": 0.7, "loop": true, "curves": [
          { "path": "Arm", "property": "rotation", "smooth": true,
            "keys": [[0, 0, 0, 0], [0.2, 50, 0, 0], [0.45, -20, 5, 0], [0.7, 0, 0, 0]] },
          { "path": "Body", "property": "scale", "keys": [[0, 1, 1, 1], [0.35, 1.2, 0.9, 1], [0.7, 1, 1, 1]] } ],
          "events": [ { "time": 0.3, "function": "Beat" } ] } },
        { "name": "Rest", "speed": 0.8, "clip": { "name": "Rest", "length": 0.5, "loop": false, "curves": [
          { "path": "Body", "property": "scale", "keys": [[0, 1, 1, 1], [0.5, 0.8, 0.8, 0.8]] } ],
          "events": [ { "time": 0.25, "function": "Beat" } ] } }
      ],
      "transitions": [ { "from": "Swing", "to": "Rest", "exitTime": 2.5, "conditions": [ { "param": "rest" } ] },
                       { "from": "Rest", "to": "Swing", "exitTime": 1.5 } ]
    })"),
                                                  nullptr, error);
    ASSERT_NE(c, nullptr) << error;
    eng->components().methods().Register("Beat", &Beats::Beat);
    for (engine::GameObject* root : {eager, lazy}) {
        Anim(root).SetController(c);
        root->AddComponent<Beats>();
    }
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> step(0.004, 0.05);
    for (int frame = 0; frame < 900; ++frame) {
        if (frame % 170 == 40)
            for (engine::GameObject* root : {eager, lazy}) Anim(root).SetBool("rest", frame % 340 == 40);
        eng->Frame(frame % 3 == 0 ? 1.0 / 60.0 : step(rng));
        ASSERT_TRUE(SameBits(Part(eager, "Arm"), Part(lazy, "Arm"))) << "frame " << frame;
        ASSERT_EQ(Anim(eager).GetCurrentStateName(), Anim(lazy).GetCurrentStateName()) << "frame " << frame;
        float te = Anim(eager).GetNormalizedTime(), tl = Anim(lazy).GetNormalizedTime();
        ASSERT_EQ(std::memcmp(&te, &tl, sizeof te), 0) << "frame " << frame;
        if (frame % 97 == 0) {
            eng->poses().Apply();  // a picture now and then: the body shows the same frame
            ASSERT_TRUE(Alike()) << "frame " << frame;
        }
    }
    EXPECT_EQ(eager->GetComponent<Beats>()->at, lazy->GetComponent<Beats>()->at);
    EXPECT_GT(lazy->GetComponent<Beats>()->at.size(), 20u);
}

// Switches the figure's hand on and off from clip events, noting the arm as the hand wakes.
class Striker : public engine::Component {
public:
    void Strike() {
        gameObject().Find("Arm/Hand")->SetActive(true);
        armAtStrike.push_back(gameObject().Find("Arm")->transform().localRotation());
    }
    void Rest() { gameObject().Find("Arm/Hand")->SetActive(false); }
    std::vector<glm::quat> armAtStrike;
};

// An arm whose only collider is switched off only draws: it waits like the body. The frame its
// hand switches on, the arm stands where every frame's writes would have put it, and from then
// on it is written every frame until the hand is off again.
TEST_F(PoseDeferralTest, ACurveAboveASwitchedOffColliderWaitsUntilItSwitchesOn) {
    std::string error;
    auto c = engine::AnimatorController::FromJson(nlohmann::json::parse(R"({
      "default": "Swing",
      "states": [ { "name": "Swing", "clip": { "name": "Swing", "length": 0.9, "loop": true, "curves": [
          { "path": "Arm", "property": "rotation", "smooth": true,
            "keys": [[0, 0, 0, 0], [0.4, -70, 10, 0], [0.9, 0, 0, 0]] } ],
          "events": [ { "time": 0.4, "function": "Strike" }, { "time": 0.6, "function": "Rest" } ] } } ]
    })"),
                                                  nullptr, error);
    ASSERT_NE(c, nullptr) << error;
    eng->components().methods().Register("Strike", &Striker::Strike);
    eng->components().methods().Register("Rest", &Striker::Rest);
    for (engine::GameObject* root : {eager, lazy}) {
        root->Find("Arm/Hand")->SetActive(false);
        root->AddComponent<Striker>();
        Anim(root).SetController(c);
    }
    Frames(10);  // t = 1/6: the hand is off
    EXPECT_FALSE(SameBits(Part(eager, "Arm"), Part(lazy, "Arm")));
    EXPECT_TRUE(Anim(lazy).posePending());
    for (int frame = 0; frame < 200; ++frame) {
        Frames(1);
        if (lazy->Find("Arm/Hand")->activeSelf()) {
            ASSERT_TRUE(Alike()) << "frame " << frame;  // without an Apply
        }
    }
    const auto& e = eager->GetComponent<Striker>()->armAtStrike;
    const auto& l = lazy->GetComponent<Striker>()->armAtStrike;
    ASSERT_EQ(e.size(), l.size());
    ASSERT_GE(l.size(), 3u);
    EXPECT_EQ(std::memcmp(e.data(), l.data(), e.size() * sizeof(glm::quat)), 0);
    eng->poses().Apply();
    EXPECT_TRUE(Alike());
}

TEST(AnimationClipLoopTime, IsFmodBitForBit) {
    std::mt19937 rng(7);
    for (float length : {0.4f, 1.6f, 0.9f, 1.0f / 3.0f, 0.5f, 2.0f, 1e-3f, 37.25f}) {
        engine::AnimationClip clip;
        clip.length = length;
        // plain, and from the loop the call before was in (near or far, ahead or behind)
        double base = 0;
        auto expect = [&](float t) {
            float want = std::fmod(t, length);
            float got = clip.LoopTime(t);
            ASSERT_EQ(std::memcmp(&want, &got, sizeof want), 0) << t << " % " << length;
            got = clip.LoopTime(t, base);
            ASSERT_EQ(std::memcmp(&want, &got, sizeof want), 0) << t << " % " << length << " from " << base;
        };
        std::uniform_real_distribution<float> near(0.0f, 3.0f * length);
        std::uniform_real_distribution<float> far(0.0f, 1e6f * length);
        for (int i = 0; i < 20000; ++i) expect(i % 2 ? near(rng) : far(rng));
        // on and next to the loop ends, accumulated steps, and times past 2^24 loops
        for (float k : {1.0f, 2.0f, 3.0f, 1000.0f, 3e7f, 2.0f})
            for (float t : {k * length, std::nextafter(k * length, 0.0f), std::nextafter(k * length, 1e30f)})
                expect(t);
        float t = 0;
        for (int i = 0; i < 100000; ++i) {
            t += 1.0f / 60.0f;
            expect(t);
        }
    }
}

}  // namespace
