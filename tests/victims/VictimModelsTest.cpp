/*
 * Checks that the victim templates load cleanly and look right. The fixture adds a headless
 * renderer and a scene layer to the shared game fixture. One test only instantiates templates and
 * then scans the log; the other sets up a camera and a light, lays the models out in rows, runs
 * two frames, renders and compares the screen with its reference.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/render/Renderer.h"
#include "platform/render/SceneLayer.h"
#include "platform/scene/GameObject.h"
#include "support/GameFixture.h"
#include "support/ScreenCompare.h"
#include "support/UiTree.h"

namespace {

// The five toilets and the eighteen chickens side by side, as a player would tell them apart.
class VictimModelsTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        renderer = engine::Renderer::Headless(540, 960, engine::FindFontFile("DejaVu Sans"));
        // A fatal failure here ends SetUp and gtest skips the test body, so a null renderer is not
        // dereferenced below. TearDown still runs, and resetting an empty pointer does nothing.
        ASSERT_NE(renderer, nullptr);
        eng->ui().SetScreenSize(540, 960);
        layer = std::make_unique<engine::SceneLayer>(*eng, *renderer);
    }
    void TearDown() override {
        // The layer was built from the engine and the renderer, so it goes first, and both go
        // before the base fixture tears down.
        layer.reset();
        renderer.reset();
        GameFixture::TearDown();
    }
    void Place(const std::string& path, glm::vec3 at) {
        engine::GameObject* go = eng->templates().Instantiate(path);
        // This leaves only Place: the test goes on with the other models and the missing path is
        // in the message.
        ASSERT_NE(go, nullptr) << path;
        go->transform().SetPosition(at);
        go->transform().SetLocalEulerAngles({0, 200, 0});
    }
    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<engine::SceneLayer> layer;
};

TEST_F(VictimModelsTest, EveryToiletAndChickenIsATemplateOfItsOwn) {
    for (int i = 1; i <= 5; ++i)
        EXPECT_NE(eng->templates().Instantiate("Prefab/Toilet/closestool_" + std::to_string(i)), nullptr)
            << i;
    for (int i = 1; i <= 18; ++i)
        EXPECT_NE(eng->templates().Instantiate("Prefab/Chicken/chicken_" + std::to_string(i)), nullptr) << i;
    EXPECT_NE(eng->templates().Instantiate("Prefab/ToiletChicken/Chicken"), nullptr);
    // Read after all the loading, so a template that gives an object but logs an error fails too.
    for (const auto& line : log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

TEST_F(VictimModelsTest, TheToiletsAndChickensMatchTheirReference) {
    nlohmann::json stage = {
        {"name", "Stage"},
        {"children",
         {{{"name", "Main Camera"},
           {"tag", "MainCamera"},
           {"position", {0, 12.5, -10.5}},
           {"rotation", {50, 0, 0}},
           {"components", {{{"type", "Camera"}, {"fieldOfView", 40}, {"background", "#6DAA55"}}}}},
          {{"name", "Light"},
           {"rotation", {55, -35, 0}},
           {"components", {{{"type", "DirectionalLight"}, {"color", "#FFF6E8"}, {"ambient", 0.55}}}}}}}};
    BuildUi(stage);
    for (int i = 0; i < 5; ++i)
        Place("Prefab/Toilet/closestool_" + std::to_string(i + 1), {-2.6f + 1.3f * i, 0, 3.6f});
    // Six rows of three: i % 3 picks the column and the integer division i / 3 the row. For i = 7
    // that is column 1, row 2, so x = 0 and z = 1.9 - 2.5 = -0.6.
    for (int i = 0; i < 18; ++i)
        Place("Prefab/Chicken/chicken_" + std::to_string(i + 1),
              {-1.7f + 1.7f * static_cast<float>(i % 3), -0.55f, 1.9f - 1.25f * static_cast<float>(i / 3)});
    Frames(2);
    renderer->RenderFrame(eng->ui());
    ExpectScreenMatches(*renderer, "VictimModels");
}

}  // namespace
