#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <memory>
#include <string>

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
    std::unique_ptr<engine::Renderer> renderer;
};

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
