/*
 * Renders UI states on a headless renderer and compares each frame with a stored reference picture
 * through ExpectScreen. The base fixture starts the game and makes the renderer; a test then opens
 * windows, lets a fixed number of frames or seconds pass, and calls Expect with the picture's
 * name. The mask fixture instead restarts the engine on the test assets, with its own test
 * windows.
 */
#include <gtest/gtest.h>

#include "framework/CoDelegator.h"
#include "hud/TopDataWindow.h"
#include "platform/render/Renderer.h"
#include "support/ScreenCompare.h"
#include "support/UiFixture.h"
#include "ui/LoadingWindow.h"
#include "ui/MsgTipWindow.h"
#include "ui/WindowMgr.h"

namespace {

// Frames from the software renderer against reference PNGs in tests/data/screens. With
// FT_UPDATE_SCREENSHOTS=1 the references are written instead (look at them before committing).
class ScreenshotTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        eng->scene().Create("Runner")->AddComponent<CoDelegator>();
        renderer = engine::Renderer::Headless(540, 960, engine::FindFontFile("DejaVu Sans"));
        ASSERT_NE(renderer, nullptr);
    }

    void Expect(const std::string& name) { ExpectScreen(*renderer, eng->ui(), name); }

    std::unique_ptr<engine::Renderer> renderer;
};

TEST_F(ScreenshotTest, LoadingScreen) {
    LoadingWindow::SetProgressProvider([] { return 0.6f; });
    WindowMgr::Instance().OpenWindow<LoadingWindow>();
    Frames(1);
    Expect("loading");
    // The provider is set through a static call, so it would outlive this test if it were not
    // cleared.
    LoadingWindow::SetProgressProvider(nullptr);
}

TEST_F(ScreenshotTest, NoticeOverTheMainScreen) {
    WindowMgr::Instance().OpenWindow<TopDataWindow>();
    MsgTipWindow::Instance()->ShowTip("Please wait, AD not ready");
    eng->RunFor(0.3);
    Expect("notice");
}

class MaskScreenshotTest : public ScreenshotTest {
protected:
    void SetUp() override {
        // Goes past ScreenshotTest::SetUp, because the engine it would prepare is stopped at once.
        // The component types are registered after Start, on the new engine.
        GameFixture::SetUp();
        Stop();
        auto o = DefaultOptions();
        o.assets = FT_TESTS_DIR "/data/assets";
        Start(o);
        eng->components().Register<TestMaskB>();
        eng->components().Register<TestPlain>();
        renderer = engine::Renderer::Headless(540, 960, engine::FindFontFile("DejaVu Sans"));
    }
};

TEST_F(MaskScreenshotTest, MaskBehindAWindow) {
    WindowMgr::Instance().OpenWindow<TestPlain>();  // under the mask
    WindowMgr::Instance().OpenWindow<TestMaskB>();  // over it
    TestPlain::Instance()->transform().SetLocalPosition({0, -500, 0});
    Frames(1);
    Expect("mask");
}

}  // namespace
