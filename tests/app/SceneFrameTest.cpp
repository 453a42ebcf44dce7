#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>

#include "framework/ObjectPool.h"
#include "game/ScriptRunner.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneLayer.h"
#include "platform/scene/GameObject.h"
#include "progression/BoostMgr.h"
#include "scene/FxEarnProxy.h"
#include "support/GameFixture.h"
#include "support/ScreenCompare.h"

namespace {

namespace fs = std::filesystem;

// The scene as the app draws it: the renderer's scene drawer, 3D texts through the UI's text
// cache, then the UI. With FT_UPDATE_SCREENSHOTS=1 the reference is written instead.
class SceneFrameTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        renderer = engine::Renderer::Headless(540, 960, engine::FindFontFile("DejaVu Sans"));
        ASSERT_NE(renderer, nullptr);
        eng->ui().SetScreenSize(540, 960);
        layer = std::make_unique<engine::SceneLayer>(*eng, *renderer);
    }
    void TearDown() override {
        layer.reset();
        renderer.reset();
        GameFixture::TearDown();
    }

    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<engine::SceneLayer> layer;
};

TEST_F(SceneFrameTest, TheTestSceneWithAnEarningsPopUpMatchesItsReference) {
    engine::GameObject* root = eng->templates().Instantiate("Prefab/Test3D/TestScene");
    ASSERT_NE(root, nullptr);
    ObjectPool::Instance().Init();
    // An earnings pop-up over the second floor's worker, placed as the floor view places it.
    engine::GameObject* anchor = root->Find("Floors/Floor2/Monster/Monster");
    ASSERT_NE(anchor, nullptr);
    engine::GameObject* pop = ObjectPool::Instance().Get("Particle", "coinCount", nullptr, false);
    ASSERT_NE(pop, nullptr);
    pop->transform().SetPosition(anchor->transform().position() + glm::vec3(0, 2.2f, 0));
    pop->transform().SetLocalEulerAngles({55, -30, 0});
    pop->transform().SetLocalScale(glm::vec3(3));
    BoostMgr::Instance().TotalMul = 2;
    pop->GetComponent<FxEarnProxy>()->SetData(1234, nullptr);
    eng->RunFor(0.6);
    renderer->RenderFrame(eng->ui());
    EXPECT_GT(layer->sceneRenderer().stats().drawn, 500u);
    EXPECT_EQ(layer->sceneRenderer().stats().texts, 1u);
    fs::path got = fs::temp_directory_path() / "ft_TestSceneFrame.png";
    ASSERT_TRUE(renderer->SaveScreenshot(got));
    fs::path ref = fs::path(FT_TESTS_DIR) / "data/screens/TestSceneFrame.png";
    if (std::getenv("FT_UPDATE_SCREENSHOTS")) {
        fs::copy_file(got, ref, fs::copy_options::overwrite_existing);
        GTEST_SKIP() << "reference written: " << ref;
    }
    long off = DifferingPixels(ref, got, 6);
    ASSERT_GE(off, 0) << "no reference at " << ref;
    EXPECT_LT(off, 540 * 960 / 500) << "picture at " << got;
}

TEST_F(SceneFrameTest, WithoutACameraTheRendererKeepsItsOwnClearColour) {
    renderer->RenderFrame(eng->ui());
    fs::path got = fs::temp_directory_path() / "ft_NoCamera.png";
    ASSERT_TRUE(renderer->SaveScreenshot(got));
    SDL_Surface* s = IMG_Load(got.string().c_str());
    ASSERT_NE(s, nullptr);
    Uint8 r, g, b;
    SDL_GetRGB(*static_cast<Uint32*>(s->pixels), s->format, &r, &g, &b);
    SDL_FreeSurface(s);
    EXPECT_EQ(r, 0x8C);
    EXPECT_EQ(g, 0xC8);
    EXPECT_EQ(b, 0x6E);
}

// The script's pointer commands (canvas units, y down) reach the scene's input in bottom-left
// screen pixels, with the button held from down to up.
TEST_F(SceneFrameTest, ScriptPointerCommandsFillTheScenesInput) {
    ScriptRunner runner(*eng, renderer.get());
    std::istringstream script(
        "{\"cmd\":\"pointer\",\"action\":\"down\",\"x\":540,\"y\":0}\n"
        "{\"cmd\":\"advance\",\"frames\":1}\n"
        "{\"cmd\":\"pointer\",\"action\":\"move\",\"x\":100,\"y\":1920}\n");
    std::ostringstream out;
    EXPECT_EQ(runner.Run(script, out), 0) << out.str();
    const auto& in = eng->input();
    EXPECT_EQ(in.screenWidth, 540);
    EXPECT_EQ(in.screenHeight, 960);
    EXPECT_FLOAT_EQ(in.pointer.x, 50);
    EXPECT_FLOAT_EQ(in.pointer.y, 0);
    EXPECT_TRUE(in.GetPrimary());
    EXPECT_FALSE(in.GetPrimaryDown());  // the down edge was the frame before
    std::istringstream up("{\"cmd\":\"pointer\",\"action\":\"up\",\"x\":540,\"y\":0}\n");
    runner.Run(up, out);
    EXPECT_FLOAT_EQ(in.pointer.y, 960);  // the top of the canvas is the top of the screen
    EXPECT_TRUE(in.GetPrimaryUp());
}

}  // namespace
