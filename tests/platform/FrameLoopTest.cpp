#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "framework/LocalSave.h"
#include "framework/SettingsMgr.h"
#include "platform/render/FrameLoop.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneLayer.h"
#include "progression/FirstGuide.h"
#include "support/HudGame.h"

namespace {

// The real game, its scene and HUD on a software "screen" driven by the shared loop step, and a
// second renderer that draws every frame afresh as the truth to compare with.
class FrameLoopTest : public HudGame {
protected:
    // The first-minute hand bobs on real time; these tests need a picture that can stand still.
    void BeforeLaunch() override { LocalSave::SetInt(FirstGuide::GUIDE_STEP_KEY, 3); }
    void SetUp() override {
        HudGame::SetUp();
        screen = engine::Renderer::Headless(270, 480, engine::FindFontFile("DejaVu Sans"));
        truth = engine::Renderer::Headless(270, 480, engine::FindFontFile("DejaVu Sans"));
        ASSERT_TRUE(screen && truth);
        screenLayer = std::make_unique<engine::SceneLayer>(*eng, *screen);
        truthLayer = std::make_unique<engine::SceneLayer>(*eng, *truth);
        loop = std::make_unique<engine::FrameLoop>(*eng, *screen);
    }
    void TearDown() override {
        loop.reset();
        screenLayer.reset();
        truthLayer.reset();
        HudGame::TearDown();
    }
    // Whether the screen shows what a fresh drawing of the game now gives.
    bool ScreenIsCurrent() {
        truth->RenderFrame(eng->ui());
        SDL_Surface* a = screen->surface();
        SDL_Surface* b = truth->surface();
        return std::memcmp(a->pixels, b->pixels, static_cast<std::size_t>(a->pitch) * a->h) == 0;
    }
    std::unique_ptr<engine::Renderer> screen, truth;
    std::unique_ptr<engine::SceneLayer> screenLayer, truthLayer;
    std::unique_ptr<engine::FrameLoop> loop;
};

// Drawing only on change never leaves an old picture: after every step, drawn or not, the screen
// equals a fresh drawing, while a floor strikes and its numbers change; and a still screen is
// not drawn again.
TEST_F(FrameLoopTest, ASkippedFrameIsAlwaysTheCurrentPicture) {
    OpenFloor(1);
    int drawn = 0, skipped = 0;
    for (int i = 0; i < 240; ++i) {
        auto step = loop->Step();
        EXPECT_TRUE(step.simulated);
        (step.drawn ? drawn : skipped)++;
        ASSERT_TRUE(ScreenIsCurrent()) << "step " << i << (step.drawn ? " (drawn)" : " (skipped)");
    }
    EXPECT_GT(drawn, 0);
    // A number changed outside any frame is drawn at the next step.
    auto* coin = Hud("Root/Bottom/btnCollect/txtGold");
    ASSERT_NE(coin, nullptr);
    coin->GetComponent<engine::Text>()->text = "123456";
    EXPECT_TRUE(loop->Step().drawn);
    EXPECT_TRUE(ScreenIsCurrent());
    // Nothing moving (game time stopped): nothing drawn, and still current.
    eng->time().SetTimeScale(0);
    loop->Step();
    EXPECT_FALSE(loop->Step().drawn);
    EXPECT_TRUE(ScreenIsCurrent());
    // A window uncovered draws again once.
    loop->Redraw();
    EXPECT_TRUE(loop->Step().drawn);
    EXPECT_FALSE(loop->Step().drawn);
}

// Away (no focus, or a hidden window, which the app reports as a focus loss) nothing is drawn and
// no game frame runs; running in the background simulates but still draws nothing; back home the
// picture is drawn at once.
TEST_F(FrameLoopTest, AwayDrawsNothingAndRunsOnlyInTheBackground) {
    OpenFloor(1);
    loop->Step();
    eng->SetFocus(false);
    auto frames = eng->time().frameCount();
    auto drawn = loop->framesDrawn();
    for (int i = 0; i < 30; ++i) {
        auto step = loop->Step();
        EXPECT_FALSE(step.simulated);
        EXPECT_FALSE(step.drawn);
    }
    EXPECT_EQ(eng->time().frameCount(), frames);
    EXPECT_GE(loop->WaitSeconds(), 0.0);
    SettingsMgr::Instance().SetRunInBackground(true);
    for (int i = 0; i < 30; ++i) EXPECT_TRUE(loop->Step().simulated);
    EXPECT_EQ(eng->time().frameCount(), frames + 30);
    EXPECT_EQ(loop->framesDrawn(), drawn);
    eng->SetFocus(true);
    EXPECT_TRUE(loop->Step().drawn);
    EXPECT_TRUE(ScreenIsCurrent());
}

// The battery saver doubles the pace's period after a drawn frame (half the frame rate while the
// factory works); without it the pace is the display's; a still picture keeps the display's pace,
// and a game away looks four times a second.
TEST_F(FrameLoopTest, BatterySaverHalvesTheFrameRateWhileThePictureMoves) {
    loop->SetRefreshRate(50);
    loop->Redraw();
    ASSERT_TRUE(loop->Step().drawn);
    EXPECT_DOUBLE_EQ(loop->period(), 0.02);
    SettingsMgr::Instance().SetBatterySaver(true);
    EXPECT_DOUBLE_EQ(loop->period(), 0.04);
    eng->time().SetTimeScale(0);
    loop->Step();
    ASSERT_FALSE(loop->Step().drawn);
    EXPECT_DOUBLE_EQ(loop->period(), 0.02);
    eng->SetFocus(false);
    loop->Step();
    EXPECT_DOUBLE_EQ(loop->period(), 0.25);
    loop->SetRefreshRate(0);
    EXPECT_DOUBLE_EQ(loop->refreshRate(), 60.0);
}

}  // namespace
