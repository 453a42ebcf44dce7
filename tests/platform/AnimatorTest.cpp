#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "framework/ToolMgr.h"
#include "platform/Engine.h"
#include "platform/animation/Animator.h"
#include "platform/render3d/MeshRenderer.h"
#include "support/GameFixture.h"

namespace {

// Receives the clips' events and notes when they came.
class EventLog : public engine::Component {
public:
    void Open() { calls.push_back({"Open", engine::Engine::Current().time().time()}); }
    void Close() { calls.push_back({"Close", engine::Engine::Current().time().time()}); }
    struct Call {
        std::string name;
        double at;
    };
    std::vector<Call> calls;
};

class AnimatorTest : public GameFixture {
protected:
    void SetUp() override {
        auto o = DefaultOptions();
        o.assets = FT_TESTS_DIR "/data/assets";
        Start(o);
        eng->components().methods().Register("Open", &EventLog::Open);
        eng->components().methods().Register("Close", &EventLog::Close);
        figure = eng->templates().Instantiate("Prefab/Test3D/Figure");
        ASSERT_NE(figure, nullptr);
        anim = figure->GetComponent<engine::Animator>();
        events = figure->AddComponent<EventLog>();
        ASSERT_NE(anim->controller(), nullptr);
    }
    // Runs whole frames of 1/60 s until `seconds` have passed.
    void Run(double seconds) { eng->RunFor(seconds); }
    float ArmX() { return figure->Find("Arm")->transform().localPosition().x; }

    engine::GameObject* figure = nullptr;
    engine::Animator* anim = nullptr;
    EventLog* events = nullptr;
};

TEST_F(AnimatorTest, TriggerStartsTheStateOnceAndExitTimeReturns) {
    EXPECT_EQ(anim->GetCurrentStateName(), "Idle");
    Run(0.1);
    EXPECT_EQ(anim->GetCurrentStateName(), "Idle");
    anim->SetTrigger("attack1");
    Frames(1);
    EXPECT_EQ(anim->GetCurrentStateName(), "Attack1");
    EXPECT_TRUE(anim->IsInState("Attack1"));
    // consumed: the state plays through instead of restarting every frame
    Run(0.5);
    EXPECT_NEAR(anim->GetNormalizedTime(), 0.5 + 1.0 / 60, 0.02);
    Run(0.6);
    EXPECT_EQ(anim->GetCurrentStateName(), "Idle");
    EXPECT_EQ(anim->GetCurrentStateName(1), "");
    // Idle keys nothing: what the swing moved is back where the template put it
    EXPECT_FLOAT_EQ(ArmX(), 1.0f);
}

TEST_F(AnimatorTest, BoolsSwitchBothWays) {
    anim->SetBool("walk", true);
    EXPECT_TRUE(anim->GetBool("walk"));
    Frames(1);
    EXPECT_EQ(anim->GetCurrentStateName(), "Walk");
    Frames(5);
    EXPECT_EQ(anim->GetCurrentStateName(), "Walk");  // a bool holds, unlike a trigger
    anim->SetBool("walk", false);
    Frames(1);
    EXPECT_EQ(anim->GetCurrentStateName(), "Idle");
    anim->SetBool("nothing", true);
    EXPECT_TRUE(log.Contains("has no parameter nothing"));
}

TEST_F(AnimatorTest, KeysMoveTransformsColoursAndActivity) {
    auto* mesh = figure->GetComponent<engine::MeshRenderer>();
    engine::GameObject* hand = figure->Find("Arm/Hand");
    anim->SetTrigger("attack1");
    Frames(1);  // enters at time 0, then plays one frame
    Run(0.5 - 1.0 / 60);
    EXPECT_NEAR(ArmX(), 2.0f, 0.1f);  // halfway from 0 to 4
    EXPECT_NEAR(mesh->color().r, 0.5f, 0.05f);
    EXPECT_FALSE(hand->activeSelf());  // the window was [0.25, 0.5)
    anim->Rebind();
    anim->SetTrigger("attack1");
    Frames(1);
    Run(0.3);
    EXPECT_TRUE(hand->activeSelf());
}

TEST_F(AnimatorTest, SpeedScalesTimeAndEvents) {
    anim->SetSpeed(2.0f);
    anim->SetTrigger("attack1");
    Frames(1);
    double start = eng->time().time();
    Run(0.6);
    EXPECT_EQ(anim->GetCurrentStateName(), "Idle");  // one second of clip in half a second
    ASSERT_EQ(events->calls.size(), 2u);
    EXPECT_NEAR(events->calls[0].at - start, 0.125, 1.0 / 60 + 1e-6);
    EXPECT_NEAR(events->calls[1].at - start, 0.25, 1.0 / 60 + 1e-6);
}

TEST_F(AnimatorTest, EventsFireOnceAtTheirTimesAndOnEveryLoop) {
    anim->SetTrigger("attack1");
    Frames(1);
    // the frame that entered the state covered clip time [0, 1/60)
    double start = eng->time().time() - 1.0 / 60;
    Run(1.5);
    ASSERT_EQ(events->calls.size(), 2u);
    EXPECT_EQ(events->calls[0].name, "Open");
    EXPECT_EQ(events->calls[1].name, "Close");
    // delivered in the frame whose step passes the event time
    EXPECT_GE(events->calls[0].at - start, 0.25 - 1e-6);
    EXPECT_LT(events->calls[0].at - start, 0.25 + 1.0 / 60 + 1e-6);
    EXPECT_GE(events->calls[1].at - start, 0.5 - 1e-6);
    EXPECT_LT(events->calls[1].at - start, 0.5 + 1.0 / 60 + 1e-6);

    // Walk loops a 0.5 s clip at state speed 2: an event every quarter second
    events->calls.clear();
    anim->SetBool("walk", true);
    Run(1.0 + 1e-3);
    EXPECT_EQ(events->calls.size(), 4u);
}

TEST_F(AnimatorTest, EventWithoutReceiverIsReportedOnce) {
    figure->RemoveComponent(events);
    Frames(1);
    anim->SetTrigger("attack1");
    Run(1.2);
    anim->SetTrigger("attack1");
    Run(1.2);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Animation event Open has no receiver on Figure(Clone)"), 1);
}

TEST_F(AnimatorTest, RebindRestoresTheInitialState) {
    anim->SetBool("walk", true);
    Frames(1);
    anim->SetBool("walk", false);
    anim->SetTrigger("attack1");
    Run(0.4);
    ASSERT_GT(ArmX(), 1.0f);
    anim->SetTrigger("attack1");  // pending when rebinding
    anim->SetBool("walk", true);
    anim->Rebind();
    EXPECT_EQ(anim->GetCurrentStateName(), "Idle");
    EXPECT_FLOAT_EQ(ArmX(), 1.0f);  // the template's value, before any clip moved it
    EXPECT_FLOAT_EQ(figure->GetComponent<engine::MeshRenderer>()->color().r, 128.0f / 255.0f);
    EXPECT_FALSE(anim->GetBool("walk"));
    Frames(3);
    EXPECT_EQ(anim->GetCurrentStateName(), "Idle");  // the trigger went too
}

TEST_F(AnimatorTest, ClipLengthsForToolMgr) {
    EXPECT_FLOAT_EQ(ToolMgr::GetAnimatorClipTime(anim, "Swing"), 1.0f);
    EXPECT_FLOAT_EQ(ToolMgr::GetAnimatorClipTime(anim, "Tick"), 0.5f);
    EXPECT_FLOAT_EQ(ToolMgr::GetAnimatorClipTime(anim, ""), 1.5f);
    EXPECT_FLOAT_EQ(ToolMgr::GetAnimatorClipTime(anim, "Nope"), 0.0f);
    EXPECT_FLOAT_EQ(ToolMgr::GetAnimatorClipTime(nullptr, "Swing"), 0.0f);
}

TEST_F(AnimatorTest, BrokenControllerIsReportedAndInert) {
    engine::GameObject* go = eng->scene().Create("Broken");
    go->SetActive(false);
    auto* a = go->AddComponent<engine::Animator>();
    a->Load(nlohmann::json{{"controller", "Anim/Test/Broken"}});
    go->SetActive(true);
    EXPECT_TRUE(log.Contains("clip missing: Anim/Test/Missing"));
    EXPECT_EQ(a->controller(), nullptr);
    a->SetTrigger("attack1");
    Frames(2);
    EXPECT_EQ(a->GetCurrentStateName(), "");
}

// Every animator of one controller shares what was read, never where it stands.
TEST_F(AnimatorTest, OneControllerIsReadOnceAndSharedWithoutItsState) {
    engine::GameObject* other = eng->templates().Instantiate("Prefab/Test3D/Figure");
    ASSERT_NE(other, nullptr);
    auto* second = other->GetComponent<engine::Animator>();
    EXPECT_EQ(second->controller(), anim->controller());
    anim->SetTrigger("attack1");
    second->SetBool("walk", true);
    Frames(1);
    EXPECT_EQ(anim->GetCurrentStateName(), "Attack1");
    EXPECT_EQ(second->GetCurrentStateName(), "Walk");
    EXPECT_FALSE(anim->GetBool("walk"));
    // a broken one is reported by every animator that asks for it
    for (const char* name : {"BrokenA", "BrokenB"}) {
        engine::GameObject* go = eng->scene().Create(name);
        go->SetActive(false);
        go->AddComponent<engine::Animator>()->Load(nlohmann::json{{"controller", "Anim/Test/Broken"}});
        go->SetActive(true);
        EXPECT_TRUE(log.Contains(std::string("Animator on ") + name + ": Anim/Test/Broken: clip missing"));
    }
}

}  // namespace

// Pooled objects come and go elsewhere every few frames: the animator keeps what it found then,
// yet every change below it (or to an object above it) still reaches its targets.
TEST_F(AnimatorTest, TargetsFollowChangesBelowItWhateverHappensElsewhere) {
    engine::Scene& scene = eng->scene();
    engine::GameObject* pool = scene.Create("Pool");
    engine::GameObject* holder = scene.Create("Holder");
    figure->transform().SetParent(&holder->transform(), false);
    anim->SetBool("walk", true);
    auto turning = [&](engine::GameObject* arm) {
        float before = arm->transform().localRotation().y;
        Frames(1);
        return arm->transform().localRotation().y != before;
    };
    engine::GameObject* arm = figure->Find("Arm");
    Frames(2);
    ASSERT_TRUE(turning(arm));
    // churn outside the figure: made, moved, renamed, given components, destroyed
    for (int i = 0; i < 5; ++i) {
        engine::GameObject* o = scene.Create("Fx", pool);
        o->SetName("Fx" + std::to_string(i));
        o->AddComponent<engine::MeshRenderer>();
        o->transform().SetParent(nullptr, false);
        engine::GameObject::Destroy(o);
        EXPECT_TRUE(turning(arm)) << "churn " << i;
    }
    // the target renamed away and a new "Arm" in its place
    arm->SetName("OldArm");
    engine::GameObject* fresh = scene.Create("Arm", figure);
    EXPECT_TRUE(turning(fresh));
    EXPECT_FALSE(turning(arm));
    // taken out from under the figure, then back
    fresh->transform().SetParent(&pool->transform(), false);
    EXPECT_FALSE(turning(fresh));
    fresh->transform().SetParent(&figure->transform(), false);
    EXPECT_TRUE(turning(fresh));
    // the figure itself moved under another parent: its targets are where they were
    figure->transform().SetParent(&pool->transform(), false);
    EXPECT_TRUE(turning(fresh));
    // destroyed: nothing is written to it again (ASan watches), and a new one is found
    engine::GameObject::Destroy(fresh);
    Frames(2);
    arm->SetName("Arm");
    EXPECT_TRUE(turning(arm));
}

// Steps skip the transition list while none can fire: whatever the parameters did meanwhile,
// a transition fires on the frame the list would fire it.
TEST_F(AnimatorTest, TransitionsSeeEveryParameterChangeAndExitTime) {
    std::string error;
    auto c = engine::AnimatorController::FromJson(nlohmann::json::parse(R"({
      "parameters": [ { "name": "go", "type": "bool" }, { "name": "back", "type": "trigger" } ],
      "layers": [
        { "name": "Base", "default": "A",
          "states": [ { "name": "A", "clip": { "name": "A", "length": 1, "loop": true, "curves": [
                        { "path": "Arm", "property": "scale", "keys": [[0, 1, 1, 1], [1, 2, 2, 2]] } ] } },
                      { "name": "B" } ],
          "transitions": [ { "from": "A", "to": "B", "exitTime": 0.5, "conditions": [ { "param": "go" } ] },
                           { "from": "B", "to": "A", "conditions": [ { "param": "back" } ] } ] },
        { "name": "Top", "default": "X",
          "states": [ { "name": "X" }, { "name": "Y" } ],
          "transitions": [ { "from": "X", "to": "Y", "conditions": [ { "param": "back" } ] } ] } ] })"),
                                                  nullptr, error);
    ASSERT_NE(c, nullptr) << error;
    anim->SetController(c);
    Frames(90);
    EXPECT_EQ(anim->GetCurrentStateName(0), "A");  // past its exit time, but not let go
    anim->SetBool("go", true);
    Frames(1);
    EXPECT_EQ(anim->GetCurrentStateName(0), "B");
    anim->SetTrigger("back");  // the base layer takes it: the top one never sees it
    Frames(1);
    EXPECT_EQ(anim->GetCurrentStateName(0), "A");
    EXPECT_EQ(anim->GetCurrentStateName(1), "X");
    Frames(20);
    EXPECT_EQ(anim->GetCurrentStateName(0), "A");  // its exit time comes at half a play
    Frames(20);
    EXPECT_EQ(anim->GetCurrentStateName(0), "B");
    anim->SetTrigger("back");
    Frames(1);
    anim->SetBool("go", false);
    Frames(60);
    EXPECT_EQ(anim->GetCurrentStateName(0), "A");
    anim->SetTrigger("back");  // nothing in the base layer waits for it now
    Frames(1);
    EXPECT_EQ(anim->GetCurrentStateName(1), "Y");
    anim->SetBool("go", true);
    anim->SetBool("go", false);  // set and cleared between two frames: never seen
    Frames(1);
    EXPECT_EQ(anim->GetCurrentStateName(0), "A");
}
