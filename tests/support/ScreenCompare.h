#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/render/Renderer.h"
#include "platform/ui/UiSystem.h"

// Draws a frame and compares it with tests/data/screens/<name>.png. With FT_UPDATE_SCREENSHOTS=1
// the reference is written instead (look at it before committing). The frame is also kept in the
// temporary folder as ft_<name>.png.
inline void ExpectScreen(engine::Renderer& renderer, engine::UiSystem& ui, const std::string& name) {
    namespace fs = std::filesystem;
    renderer.RenderFrame(ui);
    fs::path ref = fs::path(FT_TESTS_DIR) / "data/screens" / (name + ".png");
    fs::path got = fs::temp_directory_path() / ("ft_" + name + ".png");
    ASSERT_TRUE(renderer.SaveScreenshot(got));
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
