/*
 * Checks the shipped worker models in three ways: that the prefabs hold the parts other code looks
 * up by name, that their animation clips carry the right events and lead into one another, and
 * that they look as they did in a reference picture. The first two need only the engine from the
 * base fixture. The picture test first creates a headless renderer and a scene layer, which are
 * torn down before the engine.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneLayer.h"
#include "platform/render3d/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "scene/AnimationEvent.h"
#include "support/GameFixture.h"
#include "support/ScreenCompare.h"
#include "support/UiTree.h"

namespace {

// Builds a tree with just a camera and a light, so the picture depends on nothing else in the
// game. The JSON library turns a braced list of string-led pairs into an object, and the extra
// pair of braces around a single component makes it an array of one.
nlohmann::json WorkerStage(glm::vec3 camera, glm::vec3 turn, float fov) {
    return {{"name", "Stage"},
            {"children",
             {{{"name", "Main Camera"},
               {"tag", "MainCamera"},
               {"position", {camera.x, camera.y, camera.z}},
               {"rotation", {turn.x, turn.y, turn.z}},
               {"components",
                {{{"type", "Camera"}, {"fieldOfView", fov}, {"far", 200}, {"background", "#6DAA55"}}}}},
              {{"name", "Light"},
               {"rotation", {55, -35, 0}},
               {"components", {{{"type", "DirectionalLight"}, {"color", "#FFF6E8"}, {"ambient", 0.55}}}}}}}};
}

// The ten floor workers, the new-floor window's pictures of them, and the worlds' buildings.
class WorkerModelsTest : public GameFixture {
protected:
    // Called only by tests that draw, so the others run without a renderer. The UI gets the same
    // size as the render target.
    void Screen(int w, int h) {
        renderer = engine::Renderer::Headless(w, h, engine::FindFontFile("DejaVu Sans"));
        ASSERT_NE(renderer, nullptr);
        eng->ui().SetScreenSize(w, h);
        layer = std::make_unique<engine::SceneLayer>(*eng, *renderer);
    }
    // The layer was built on both the renderer and the engine, so it goes first, then the
    // renderer, and the base drops the engine last. Resetting is harmless in tests that never
    // called Screen.
    void TearDown() override {
        layer.reset();
        renderer.reset();
        GameFixture::TearDown();
    }
    // Returns null after recording a failure when the template is missing. It uses EXPECT because
    // the ASSERT macros can only be used in functions that return void.
    engine::GameObject* Place(const std::string& path, glm::vec3 at, float turn = 200) {
        engine::GameObject* go = eng->templates().Instantiate(path);
        EXPECT_NE(go, nullptr) << path;
        if (!go) return nullptr;
        go->transform().SetPosition(at);
        go->transform().SetLocalEulerAngles({0, turn, 0});
        return go;
    }
    void Shot(const std::string& name) {
        renderer->RenderFrame(eng->ui());
        ExpectScreenMatches(*renderer, name);
    }
    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<engine::SceneLayer> layer;
};

TEST_F(WorkerModelsTest, EveryFloorNumberHasItsOwnWorkerAndPicture) {
    // A set drops duplicates, so ten different sprite names are needed to reach the size of 10
    // checked at the end.
    std::set<std::string> sprites;
    for (int n = 1; n <= 10; ++n) {
        const std::string id = std::to_string(n);
        engine::GameObject* worker = eng->templates().Instantiate("Prefab/Monster/Worker_" + id);
        ASSERT_NE(worker, nullptr) << n;
        // What the floor view and the clips' events rely on.
        EXPECT_NE(worker->GetComponent<engine::Animator>(), nullptr) << n;
        EXPECT_NE(worker->GetComponent<AnimationEvent>(), nullptr) << n;
        // The effect is found by this exact child name, both on the bare worker and on the copy
        // inside each floor.
        engine::GameObject* dust = worker->Find("Landfx");
        ASSERT_NE(dust, nullptr) << n;
        EXPECT_NE(dust->GetComponent<engine::ParticleSystem>(), nullptr) << n;
        EXPECT_NE(worker->Find("Rig/ArmR/Hand"), nullptr) << n;
        // Each chicken, cow and sheep floor of that number has this worker at work.
        for (const char* animal : {"Chicken", "Cow", "Sheep"}) {
            engine::GameObject* floor =
                eng->templates().Instantiate(std::string("Prefab/Floor/") + animal + "/Floor_" + id);
            ASSERT_NE(floor, nullptr) << animal << n;
            // The first Monster is the holder and the second the model, which puts the floor two
            // levels above the model.
            engine::GameObject* model = floor->Find("Monster/Monster");
            ASSERT_NE(model, nullptr) << animal << n;
            EXPECT_NE(model->Find("Landfx"), nullptr) << animal << n;
        }
        engine::GameObject* picture = eng->templates().Instantiate("Prefab/Modles/Modles_" + id);
        ASSERT_NE(picture, nullptr) << n;
        auto* image = picture->GetComponentInChildren<engine::Image>(true);
        ASSERT_NE(image, nullptr) << n;
        sprites.insert(image->spriteName());
    }
    EXPECT_EQ(sprites.size(), 10u);  // no two floors share a picture
    // A template may load and still log an error about one of its parts, so the captured log is
    // searched as well.
    for (const auto& line : log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

TEST_F(WorkerModelsTest, TheWorkersClipsHoldIdlesAndALandingWithItsEvents) {
    engine::GameObject* worker = eng->templates().Instantiate("Prefab/Monster/Worker_1");
    ASSERT_NE(worker, nullptr);
    auto* animator = worker->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    const engine::AnimatorController* controller = animator->controller();
    ASSERT_NE(controller, nullptr);
    // Collects the event names of a state's clip across all layers. A state that is missing or has
    // a negative clip index yields an empty set, so the checks below then fail.
    auto eventsOf = [&](const std::string& state) {
        std::set<std::string> names;
        for (const auto& lay : controller->layers())
            for (const auto& s : lay.states)
                if (s.name == state && s.clip >= 0)
                    for (const auto& e : controller->clips()[static_cast<std::size_t>(s.clip)].events)
                        names.insert(e.function);
        return names;
    };
    // This event closes the chain: the resting clip itself asks for a random idle, so no other
    // code has to start one.
    EXPECT_TRUE(eventsOf("Idle").count("RandomIdle"));
    EXPECT_TRUE(eventsOf("Land").count("Land"));
    EXPECT_TRUE(eventsOf("Idle4").count("Land"));
    EXPECT_TRUE(eventsOf("Attack1").count("StartAttack"));
    // A worker drops onto its floor first, then rests, then plays the idle the event picks.
    EXPECT_EQ(animator->GetCurrentStateName(), "Land");
    for (int i = 0; i < 60; ++i) eng->Frame();
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
    std::set<std::string> seen;
    // Samples the state after every one of 7200 frames, so a short idle is not missed and there
    // are enough rounds for all three to come up.
    for (int i = 0; i < 120 * 60; ++i) {
        eng->Frame();
        seen.insert(animator->GetCurrentStateName());
    }
    for (const char* s : {"Idle2", "Idle3", "Idle4"}) EXPECT_TRUE(seen.count(s)) << s;
    for (const auto& line : log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

TEST_F(WorkerModelsTest, TheTenWorkersMatchTheirReference) {
    Screen(540, 960);
    // From height 12.5 and pitched 50 degrees down, the view's centre meets the ground about 10.5
    // units ahead, near z = -1, around the middle of the rows placed below.
    BuildUi(WorkerStage({0, 12.5f, -11.5f}, {50, 0, 0}, 40));
    // Three workers to a row: index 4 is column 1, row 1, at x = 0 and z = 0.3. The tenth, index
    // 9, stands alone in the fourth row at x = -1.9 and z = -3.9.
    for (int i = 0; i < 10; ++i)
        Place("Prefab/Monster/Worker_" + std::to_string(i + 1),
              {-1.9f + 1.9f * static_cast<float>(i % 3), 0, 2.4f - 2.1f * static_cast<float>(i / 3)}, 200);
    eng->RunFor(1.0);  // landed and resting
    Shot("FloorWorkers");
}

}  // namespace
