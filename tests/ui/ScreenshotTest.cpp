#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "framework/CoDelegator.h"
#include "platform/render/Renderer.h"
#include "support/UiFixture.h"
#include "ui/LoadingWindow.h"
#include "ui/MsgTipWindow.h"
#include "ui/TopDataWindow.h"
#include "ui/WindowMgr.h"

namespace {

namespace fs = std::filesystem;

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

    void Expect(const std::string& name) {
        renderer->RenderFrame(eng->ui());
        fs::path ref = fs::path(FT_TESTS_DIR) / "data/screens" / (name + ".png");
        fs::path got = fs::temp_directory_path() / ("ft_" + name + ".png");
        ASSERT_TRUE(renderer->SaveScreenshot(got));
        if (std::getenv("FT_UPDATE_SCREENSHOTS")) {
            fs::copy_file(got, ref, fs::copy_options::overwrite_existing);
            return;
        }
        SDL_Surface* a = IMG_Load(ref.string().c_str());
        SDL_Surface* b = IMG_Load(got.string().c_str());
        ASSERT_TRUE(a && b) << "missing " << ref;
        SDL_Surface* ca = SDL_ConvertSurfaceFormat(a, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_Surface* cb = SDL_ConvertSurfaceFormat(b, SDL_PIXELFORMAT_ARGB8888, 0);
        ASSERT_EQ(ca->w, cb->w);
        ASSERT_EQ(ca->h, cb->h);
        long off = 0;
        for (int y = 0; y < ca->h; ++y)
            for (int x = 0; x < ca->w; ++x) {
                auto pa = static_cast<Uint32*>(ca->pixels)[y * ca->pitch / 4 + x];
                auto pb = static_cast<Uint32*>(cb->pixels)[y * cb->pitch / 4 + x];
                for (int s = 0; s < 32; s += 8)
                    if (std::abs(static_cast<int>((pa >> s) & 0xFF) - static_cast<int>((pb >> s) & 0xFF)) > 12) {
                        ++off;
                        break;
                    }
            }
        // A small tolerance: a few pixels of anti-aliasing may move between library builds.
        EXPECT_LT(off, ca->w * ca->h / 500) << name << ": " << off << " pixels differ; see " << got;
        for (auto* s : {a, b, ca, cb}) SDL_FreeSurface(s);
    }

    std::unique_ptr<engine::Renderer> renderer;
};

TEST_F(ScreenshotTest, LoadingScreen) {
    LoadingWindow::SetProgressProvider([] { return 0.6f; });
    WindowMgr::Instance().OpenWindow<LoadingWindow>();
    Frames(1);
    Expect("loading");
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
