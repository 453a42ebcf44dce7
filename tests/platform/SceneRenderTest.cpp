#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/Engine.h"
#include "platform/render3d/OffscreenTarget.h"
#include "platform/render3d/SceneRenderer.h"
#include "support/GameFixture.h"

namespace {

// Renders the shipped test scene headless and compares it with the reference picture. With
// FT_UPDATE_REFERENCE=1 the reference is written instead.
class SceneRenderTest : public GameFixture {
protected:
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;

    void Render(const char* templ, double seconds, engine::OffscreenTarget& target) {
        eng->input().screenWidth = kWidth;
        eng->input().screenHeight = kHeight;
        ASSERT_NE(eng->templates().Instantiate(templ), nullptr);
        eng->RunFor(seconds);
        engine::SceneRenderer renderer;
        renderer.Draw(eng->scene(), target.renderer(), kWidth, kHeight);
        EXPECT_GT(renderer.stats().drawn, 500u);
    }
};

TEST_F(SceneRenderTest, TestSceneMatchesReference) {
    engine::OffscreenTarget target(kWidth, kHeight);
    ASSERT_TRUE(target.ok()) << target.error();
    Render("Prefab/Test3D/TestScene", 1.5, target);
    std::filesystem::path out = std::filesystem::temp_directory_path() / "farmtower_TestScene.png";
    ASSERT_TRUE(target.SavePng(out));
    std::filesystem::path ref = FT_TESTS_DIR "/data/reference/TestScene.png";
    if (const char* update = std::getenv("FT_UPDATE_REFERENCE"); update && std::string(update) == "1") {
        std::filesystem::copy_file(out, ref, std::filesystem::copy_options::overwrite_existing);
        GTEST_SKIP() << "reference written: " << ref;
    }
    auto diff = target.CompareWithPng(ref, 6);
    ASSERT_TRUE(diff.loaded) << "no reference at " << ref << " (FT_UPDATE_REFERENCE=1 writes it)";
    // a handful of edge pixels may land differently between compilers
    EXPECT_LT(diff.differing, kWidth * kHeight / 500) << "largest channel difference " << diff.largest
                                                      << ", picture at " << out;
}

}  // namespace
