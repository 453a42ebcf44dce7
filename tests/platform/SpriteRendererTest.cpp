/*
 * Tests how a sprite placed in a 3D scene is drawn, by rendering headless frames of 540 x 960 and
 * reading pixels back. Each test builds the same small world of camera, disc and box, renders a
 * frame, then projects world points through the main camera to find which pixels to compare. Panel
 * counts from the scene renderer's statistics back up the colours, and the changed-frame test also
 * checks whether a redraw happens at all.
 */
#include <gtest/gtest.h>

#include <memory>

#include "framework/Util.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneLayer.h"
#include "platform/render3d/Camera.h"
#include "platform/render3d/SpriteRenderer.h"
#include "platform/ui/UiSystem.h"
#include "support/GameFixture.h"
#include "support/ScreenCompare.h"
#include "support/UiTree.h"

namespace {

using nlohmann::json;

class SpriteRendererTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Matches the renderer's size below and the size At projects with; if they differed, the
        // sampled pixels would no longer lie under the intended world points.
        eng->ui().SetScreenSize(540, 960);
        renderer = engine::Renderer::Headless(540, 960, engine::FindFontFile("DejaVu Sans"));
        ASSERT_NE(renderer, nullptr);
        layer = std::make_unique<engine::SceneLayer>(*eng, *renderer);
    }
    void TearDown() override {
        // The layer was built on both the engine and the renderer, so it goes first, and the
        // engine's fixture is torn down last.
        layer.reset();
        renderer.reset();
        GameFixture::TearDown();
    }
    // The 96 x 96 white disc of the UI atlas, two units across, at the origin.
    engine::SpriteRenderer* Build(const char* tint) {
        json camera = {{"name", "Main Camera"},
                       {"tag", "MainCamera"},
                       {"position", {0, 0, -10}},
                       {"components",
                        {{{"type", "Camera"},
                          {"fieldOfView", 60},
                          {"near", 0.3},
                          {"far", 100},
                          {"background", "#202020"}}}}};
        json disc = {{"name", "Disc"},
                     {"components",
                      {{{"type", "SpriteRenderer"},
                        {"sprite", "UI/circle"},
                        {"pixelsPerUnit", 48},
                        {"color", tint}}}}};
        // Centred at x -0.75 and half a unit wide, the box covers x from -1 to -0.5, the disc's
        // left edge. At z -1 it stands nearer the camera, which looks on from z -10.
        json front = {{"name", "Front"},
                      {"position", {-0.75, 0, -1}},
                      {"scale", {0.5, 0.5, 0.2}},
                      {"components",
                       {{{"type", "MeshRenderer"}, {"mesh", "box"}, {"color", "#00FF00"}, {"lit", false}}}}};
        BuildUi({{"name", "World"}, {"children", {camera, disc, front}}});
        return eng->scene().Find("World")->Find("Disc")->GetComponent<engine::SpriteRenderer>();
    }
    // Projected y counts up from the bottom while pixel rows count down from the top, hence 960 -
    // y. The world origin, for example, lands at pixel (270, 480).
    SDL_Color At(glm::vec3 world) {
        glm::vec3 px = engine::Camera::main()->WorldToScreenPoint(world, {540, 960});
        return PixelAt(*renderer, static_cast<int>(px.x), static_cast<int>(960 - px.y));
    }
    // Each channel may be off by 8, which leaves room for rounding in blending and filtering;
    // alpha is not compared.
    static void ExpectColour(SDL_Color got, int r, int g, int b, const char* what) {
        EXPECT_NEAR(got.r, r, 8) << what;
        EXPECT_NEAR(got.g, g, 8) << what;
        EXPECT_NEAR(got.b, b, 8) << what;
    }
    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<engine::SceneLayer> layer;
};

// The picture stands in the scene at its pixels' size, tinted, transparent where the sprite is,
// and takes its place in the painter's order: a box in front of it covers it.
TEST_F(SpriteRendererTest, APictureIsDrawnTintedAtItsSizeAmongTheMeshes) {
    engine::SpriteRenderer* disc = Build("#FF8000");
    ASSERT_NE(disc, nullptr);
    ASSERT_NE(disc->sprite(), nullptr);
    // 96 pixels at 48 per unit give 2 units.
    EXPECT_EQ(disc->localSize(), glm::vec2(2, 2));
    renderer->RenderFrame(eng->ui());
    EXPECT_EQ(layer->sceneRenderer().stats().panels, 1u);
    ExpectColour(At({0.3f, 0.3f, 0}), 255, 128, 0, "the disc, tinted");
    // The sample lies on the box's near face: z -1 less half its depth of 0.2.
    ExpectColour(At({-0.75f, 0, -1.1f}), 0, 255, 0, "the box in front");
    // Inside the 2 x 2 square but about 1.37 from the centre, so outside the disc of radius 1.
    ExpectColour(At({0.97f, 0.97f, 0}), 0x20, 0x20, 0x20, "the sprite's transparent corner");
    ExpectColour(At({1.3f, 0, 0}), 0x20, 0x20, 0x20, "beyond its size");
    // Hidden or see-through, it draws nothing.
    disc->SetColor({1, 1, 1, 0});
    renderer->RenderFrame(eng->ui());
    EXPECT_EQ(layer->sceneRenderer().stats().panels, 0u);
    ExpectColour(At({0.3f, 0.3f, 0}), 0x20, 0x20, 0x20, "a see-through disc");
}

// A window draws only a changed frame: a new tint or picture of a sprite is a change.
TEST_F(SpriteRendererTest, ATintOrPictureChangeIsAChangedFrame) {
    engine::SpriteRenderer* disc = Build("#FF8000");
    ASSERT_NE(disc, nullptr);
    EXPECT_TRUE(renderer->RenderFrameIfChanged(eng->ui()));
    // Nothing changed since the last frame, so none is drawn; this makes the true result after the
    // tint meaningful.
    EXPECT_FALSE(renderer->RenderFrameIfChanged(eng->ui()));
    disc->SetColor({0, 0, 1, 1});
    EXPECT_TRUE(renderer->RenderFrameIfChanged(eng->ui()));
    ExpectColour(At({0.3f, 0.3f, 0}), 0, 0, 255, "the disc, tinted anew");
    Util::SetSprite(disc, "diamond", "UI");
    EXPECT_TRUE(renderer->RenderFrameIfChanged(eng->ui()));
    EXPECT_FALSE(renderer->RenderFrameIfChanged(eng->ui()));
}

// Util sets a renderer's sprite through the asset manager; a missing one is logged and draws nothing.
TEST_F(SpriteRendererTest, UtilSetsTheSpriteAndReportsAMissingOne) {
    engine::SpriteRenderer* disc = Build("#FFFFFF");
    Util::SetSprite(disc, "coin_02", "UI");
    EXPECT_EQ(disc->spriteGroup(), "UI");
    EXPECT_EQ(disc->spriteName(), "coin_02");
    ASSERT_NE(disc->sprite(), nullptr);
    EXPECT_EQ(disc->localSize(), glm::vec2(disc->sprite()->width, disc->sprite()->height) / 48.0f);

    // Emptied so that the message found next can only come from the failed lookup.
    log.Clear();
    Util::SetSprite(disc, "nothing_here", "UI");
    EXPECT_TRUE(log.Contains("Sprite is null UI/nothing_here"));
    EXPECT_EQ(disc->sprite(), nullptr);
    EXPECT_EQ(disc->localSize(), glm::vec2(0, 0));
    renderer->RenderFrame(eng->ui());
    EXPECT_EQ(layer->sceneRenderer().stats().panels, 0u);
    Util::SetSprite(static_cast<engine::SpriteRenderer*>(nullptr), "coin_02", "UI");  // nothing to set
}

}  // namespace
