#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/ui/UiSystem.h"
#include "support/GameFixture.h"
#include "support/ScreenCompare.h"

namespace {

class NineSliceTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        renderer = engine::Renderer::Headless(540, 960, engine::FindFontFile("DejaVu Sans"));
        ASSERT_NE(renderer, nullptr);
        renderer->RenderFrame(eng->ui());  // half the reference: 0.5 pixels per canvas unit
        ASSERT_FLOAT_EQ(renderer->unitScale(), 0.5f);
    }
    void TearDown() override {
        renderer.reset();
        GameFixture::TearDown();
    }
    void ClearBlack() {
        SDL_SetRenderDrawColor(renderer->sdl(), 0, 0, 0, 255);
        SDL_RenderClear(renderer->sdl());
    }
    bool Covered(int x, int y) {
        SDL_Color c = PixelAt(*renderer, x, y);
        return c.r > 200 && c.g > 200 && c.b > 200;
    }
    // Every pixel of the picture a different, repeatable colour and alpha.
    static void Noise(SDL_Surface* s) {
        std::uint32_t seed = 12345;
        for (int y = 0; y < s->h; ++y) {
            auto* row =
                reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < s->w; ++x) row[x] = seed = seed * 1664525u + 1013904223u;
        }
    }
    static std::vector<std::uint8_t> Pixels(SDL_Surface* s) {
        auto* p = static_cast<std::uint8_t*>(s->pixels);
        return {p, p + static_cast<std::size_t>(s->pitch) * static_cast<std::size_t>(s->h)};
    }
    std::unique_ptr<engine::Renderer> renderer;
};

// The composed picture (its opaque middle copied, its rim blended) leaves the same bytes as the
// slices blended one by one, over any background, tinted or not, faded or not.
TEST_F(NineSliceTest, TheComposedPanelIsTheDirectOnePixelForPixel) {
    const engine::Sprite* panel = eng->ui().sprites().Get("UI", "panel");
    ASSERT_NE(panel, nullptr);
    const glm::vec4 border(48, 48, 48, 48);
    for (glm::vec4 tint : {glm::vec4(1.0f), glm::vec4(0.9f, 0.6f, 0.3f, 1.0f), glm::vec4(1, 1, 1, 0.7f)})
        for (engine::UiRect rect : {engine::UiRect{101.3f, 203.7f, 640, 700},
                                    engine::UiRect{-40, 17, 300, 250}, engine::UiRect{900, 1800, 300, 200}}) {
            std::vector<std::uint8_t> direct;
            for (int pass = 0; pass < 3; ++pass) {  // direct, then composed twice
                Noise(renderer->surface());
                renderer->DrawSliced(*panel, border, rect, tint);
                SDL_RenderFlush(renderer->sdl());
                if (pass == 0) {
                    direct = Pixels(renderer->surface());
                } else {
                    ASSERT_TRUE(Pixels(renderer->surface()) == direct)
                        << rect.x << ", " << rect.y << " tint " << tint.g << " alpha " << tint.a << " pass "
                        << pass;
                }
            }
        }
}

// A dialog's dim written straight into the picture leaves the bytes SDL's own blended fill
// leaves, for any colour, alpha, fractional rectangle and clip.
TEST_F(NineSliceTest, TheDirectDimIsSdlsBlendedFill) {
    auto sdl = engine::Renderer::Headless(540, 960, engine::FindFontFile("DejaVu Sans"));
    ASSERT_NE(sdl, nullptr);
    SDL_SetRenderDrawBlendMode(sdl->sdl(), SDL_BLENDMODE_BLEND);
    struct Case {
        glm::vec4 color;
        engine::UiRect rect;
        bool clip;
    };
    const Case cases[] = {
        {{0x1A / 255.0f, 0x12 / 255.0f, 0x0B / 255.0f, 0.62f}, {0, 0, 1080, 1920}, false},
        {{1, 1, 1, 0.01f}, {-10.5f, 33.3f, 500.7f, 401.9f}, false},
        {{0.2f, 0.9f, 0.5f, 0.5f}, {3.9f, 7.1f, 1.4f, 0.6f}, false},
        {{0, 0, 0, 0.996f}, {100, 100, 900, 900}, true},
    };
    for (const Case& c : cases) {
        Noise(renderer->surface());
        Noise(sdl->surface());
        const engine::UiRect clip{150.5f, 180.2f, 333.3f, 444.4f};
        renderer->SetClip(c.clip ? &clip : nullptr);
        renderer->FillRect(c.rect, c.color);
        renderer->SetClip(nullptr);
        SDL_RenderFlush(renderer->sdl());
        SDL_Rect sdlClip{
            static_cast<int>(std::floor(clip.x * 0.5f)), static_cast<int>(std::floor(clip.y * 0.5f)),
            static_cast<int>(std::ceil(clip.w * 0.5f)), static_cast<int>(std::ceil(clip.h * 0.5f))};
        SDL_RenderSetClipRect(sdl->sdl(), c.clip ? &sdlClip : nullptr);
        auto byte = [](float v) { return static_cast<Uint8>(std::lround(v * 255.0f)); };
        SDL_SetRenderDrawColor(sdl->sdl(), byte(c.color.r), byte(c.color.g), byte(c.color.b),
                               byte(c.color.a));
        SDL_FRect r{c.rect.x * 0.5f, c.rect.y * 0.5f, c.rect.w * 0.5f, c.rect.h * 0.5f};
        SDL_RenderFillRectF(sdl->sdl(), &r);
        SDL_RenderFlush(sdl->sdl());
        EXPECT_TRUE(Pixels(renderer->surface()) == Pixels(sdl->surface()))
            << "alpha " << c.color.a << " at " << c.rect.x << ", " << c.rect.y;
    }
}

// A rounded white panel sliced at odd sizes and places (borders shrunk, halves of pixels): the
// slices meet on whole pixels, so its middle row and column are white from edge to edge, on the
// first drawing (slices copied one by one) and from the composed picture alike.
TEST_F(NineSliceTest, SlicesMeetWithoutASeamAtSmallSizes) {
    const engine::Sprite* panel = eng->ui().sprites().Get("UI", "panel");
    ASSERT_NE(panel, nullptr);
    const glm::vec4 border(48, 48, 48, 48);
    for (float w = 31; w < 140; w += 7.3f)
        for (float h : {27.0f, 45.5f, 97.0f}) {
            for (int pass = 0; pass < 2; ++pass) {  // direct, then composed
                ClearBlack();
                engine::UiRect rect{101.3f + w * 0.17f, 203.7f, w, h};
                renderer->DrawSliced(*panel, border, rect, glm::vec4(1.0f));
                SDL_RenderFlush(renderer->sdl());
                int x0 = static_cast<int>(std::ceil(rect.x * 0.5f)),
                    x1 = static_cast<int>((rect.x + w) * 0.5f);
                int y0 = static_cast<int>(std::ceil(rect.y * 0.5f)),
                    y1 = static_cast<int>((rect.y + h) * 0.5f);
                int cy = static_cast<int>((rect.y + h * 0.5f) * 0.5f),
                    cx = static_cast<int>((rect.x + w * 0.5f) * 0.5f);
                std::string where =
                    std::to_string(w) + " x " + std::to_string(h) + (pass ? " composed" : " direct");
                for (int x = x0 + 1; x < x1 - 1; ++x)
                    ASSERT_TRUE(Covered(x, cy)) << where << ", column " << x - x0;
                for (int y = y0 + 1; y < y1 - 1; ++y)
                    ASSERT_TRUE(Covered(cx, y)) << where << ", row " << y - y0;
            }
        }
}

}  // namespace
