#include <gtest/gtest.h>
#include <cstring>
#include <nlohmann/json.hpp>
#include <random>
#include <vector>

#include "platform/Engine.h"
#include "platform/render3d/ParticleSystem.h"
#include "support/GameFixture.h"

namespace {

class ParticleTest : public GameFixture {
protected:
    engine::ParticleSystem* Make(bool loop) {
        engine::GameObject* go = eng->scene().Create("Fx");
        go->SetActive(false);
        auto* ps = go->AddComponent<engine::ParticleSystem>();
        ps->Load(nlohmann::json{{"playOnAwake", false},
                                {"loop", loop},
                                {"duration", 1.0},
                                {"burst", 5},
                                {"rate", 10},
                                {"lifetime", 0.5}});
        go->SetActive(true);
        return ps;
    }
};

TEST_F(ParticleTest, BurstThenRateAndOneShotEnds) {
    auto* ps = Make(false);
    EXPECT_FALSE(ps->isPlaying());
    ps->Play();
    EXPECT_EQ(ps->particleCount(), 5u);
    ps->Simulate(0.25f);  // 2.5 particles of rate so far
    EXPECT_EQ(ps->particleCount(), 7u);
    ps->Simulate(0.3f);  // the burst dies at 0.5 s
    EXPECT_EQ(ps->particleCount(), 5u);
    ps->Simulate(0.5f);
    EXPECT_FALSE(ps->isPlaying());
    ps->Simulate(0.6f);
    EXPECT_EQ(ps->particleCount(), 0u);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleTest, LoopRepeatsUntilStoppedAndRestartClears) {
    auto* ps = Make(true);
    ps->Play();
    for (int i = 0; i < 9; ++i) ps->Simulate(0.25f);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_GE(ps->particleCount(), 9u);  // the burst of the third cycle plus half a second of rate
    ps->Stop();
    std::size_t out = ps->particleCount();
    EXPECT_GT(out, 0u);  // the ones out live on
    ps->Simulate(0.6f);
    EXPECT_EQ(ps->particleCount(), 0u);
    ps->Play();
    ps->Simulate(0.1f);
    ps->Restart();
    EXPECT_EQ(ps->particleCount(), 5u);
    EXPECT_TRUE(ps->isPlaying());
}

TEST_F(ParticleTest, TrailKeepsRecentPointsAndClears) {
    engine::GameObject* go = eng->scene().Create("Runner");
    auto* trail = go->AddComponent<engine::TrailRenderer>();
    trail->time = 0.5f;
    trail->minVertexDistance = 0.1f;
    for (int i = 0; i < 30; ++i) {
        go->transform().SetPosition({0.2f * static_cast<float>(i), 0, 0});
        trail->Tick(0.05f);
    }
    // points younger than half a second: ten frames' worth
    EXPECT_EQ(trail->pointCount(), 10u);
    trail->Clear();
    EXPECT_EQ(trail->pointCount(), 0u);
}

// Plays a system from its own Update, in whatever frame it is told to.
class PlaysInUpdate : public engine::Component {
public:
    engine::ParticleSystem* target = nullptr;
    bool playNow = false;
    void Update() override {
        if (playNow && target) target->Play(false);
        playNow = false;
    }
};

// A system with nothing out and nothing to emit is passed by in the frame's update. Woken by a
// component that updates before it, it must still move in that frame, as it did when every
// system was updated; woken by a later one, only from the next frame; and once spent it sleeps
// again and can be woken again.
TEST_F(ParticleTest, AnIdleSystemWakesInTheFrameItWouldHaveMovedIn) {
    struct Case {
        const char* who;
        bool playerFirst;
        float ageAfterTheFrame;
    };
    const Case cases[] = {{"played by an earlier component", true, 1.0f / 60},
                          {"played by a later component", false, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        engine::GameObject* early = eng->scene().Create("Early");
        auto* ps = Make(false);
        engine::GameObject* late = eng->scene().Create("Late");
        auto* player = (c.playerFirst ? early : late)->AddComponent<PlaysInUpdate>();
        player->target = ps;
        for (int i = 0; i < 3; ++i) eng->Frame();  // idle a while
        EXPECT_EQ(ps->particleCount(), 0u);
        for (int round = 0; round < 2; ++round) {
            player->playNow = true;
            eng->Frame();
            ASSERT_EQ(ps->particleCount(), 5u) << "round " << round;
            EXPECT_NEAR(ps->particles().front().age, c.ageAfterTheFrame, 1e-6f) << "round " << round;
            eng->RunFor(2.0);  // the one cycle and its particles are over
            EXPECT_FALSE(ps->IsAlive()) << "round " << round;
        }
        engine::GameObject::Destroy(early);
        engine::GameObject::Destroy(late);
        engine::GameObject::Destroy(&ps->gameObject());
        eng->Frame();
    }
}

// While poses wait, a system that emits no more only notes its steps: whenever someone looks
// (or plays or stops it), its particles must be those of a run that moved them every frame,
// whatever the steps and even when a setting changed on the way.
TEST_F(ParticleTest, WaitingParticlesAreThoseOfEveryFrame) {
    auto run = [this](bool wait) {
        Stop();
        SetUp();
        eng->poses().SetEnabled(wait);
        engine::GameObject* go = eng->scene().Create("Fx");
        go->SetActive(false);
        auto* ps = go->AddComponent<engine::ParticleSystem>();
        ps->Load(nlohmann::json{{"playOnAwake", false},
                                {"duration", 0.4},
                                {"burst", 12},
                                {"lifetime", {0.3, 1.2}},
                                {"gravity", -4},
                                {"seed", 5}});
        go->SetActive(true);
        ps->Play();
        std::mt19937 rng(3);
        std::uniform_real_distribution<double> step(0.004, 0.05);
        std::vector<std::vector<engine::ParticleSystem::Particle>> looks;
        for (int frame = 0; frame < 300; ++frame) {
            if (frame == 20) ps->gravity = -9.0f;
            if (frame == 50 || frame == 51) {  // a hit: stopped and played again at once
                ps->Stop();
                ps->Play();
            }
            if (frame == 160) ps->Play();
            if (frame % 7 == 0) looks.push_back(ps->particles());
            eng->Frame(frame % 4 == 0 ? 1.0 / 60.0 : step(rng));
        }
        looks.push_back(ps->particles());
        EXPECT_FALSE(ps->IsAlive());
        return looks;
    };
    auto every = run(false);
    auto waited = run(true);
    ASSERT_EQ(every.size(), waited.size());
    for (std::size_t i = 0; i < every.size(); ++i) {
        ASSERT_EQ(every[i].size(), waited[i].size()) << "look " << i;
        if (every[i].empty()) continue;
        EXPECT_EQ(std::memcmp(every[i].data(), waited[i].data(),
                              every[i].size() * sizeof(engine::ParticleSystem::Particle)),
                  0)
            << "look " << i;
    }
}

}  // namespace
