#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/render/Renderer.h"
#include "platform/ui/UiSystem.h"

// Pixels of two PNGs further apart than `tolerance` in some colour channel; -1 when either is
// missing or the sizes differ.
inline long DifferingPixels(const std::filesystem::path& a, const std::filesystem::path& b, int tolerance) {
    SDL_Surface* sa = IMG_Load(a.string().c_str());
    SDL_Surface* sb = IMG_Load(b.string().c_str());
    long off = -1;
    if (sa && sb) {
        SDL_Surface* ca = SDL_ConvertSurfaceFormat(sa, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_Surface* cb = SDL_ConvertSurfaceFormat(sb, SDL_PIXELFORMAT_ARGB8888, 0);
        if (ca && cb && ca->w == cb->w && ca->h == cb->h) {
            off = 0;
            for (int y = 0; y < ca->h; ++y)
                for (int x = 0; x < ca->w; ++x) {
                    Uint32 pa = static_cast<Uint32*>(ca->pixels)[y * ca->pitch / 4 + x];
                    Uint32 pb = static_cast<Uint32*>(cb->pixels)[y * cb->pitch / 4 + x];
                    for (int s = 0; s < 24; s += 8)
                        if (std::abs(static_cast<int>((pa >> s) & 255) - static_cast<int>((pb >> s) & 255)) >
                            tolerance) {
                            ++off;
                            break;
                        }
                }
        }
        if (ca) SDL_FreeSurface(ca);
        if (cb) SDL_FreeSurface(cb);
    }
    if (sa) SDL_FreeSurface(sa);
    if (sb) SDL_FreeSurface(sb);
    return off;
}

// Where a test's picture goes: one name per process, so runs of other checkouts on the same machine
// never write over it between the save and the comparison.
inline std::filesystem::path ScreenTempPath(const std::string& name) {
    return std::filesystem::temp_directory_path() /
           ("ft_" + name + "_" + std::to_string(::getpid()) + ".png");
}

// The renderer's last frame against tests/data/screens/<name>.png: fewer than one pixel in 500
// off by more than 6 per channel. FT_UPDATE_SCREENSHOTS=1 writes the reference instead.
inline void ExpectScreenMatches(engine::Renderer& renderer, const std::string& name) {
    namespace fs = std::filesystem;
    fs::path got = ScreenTempPath(name);
    ASSERT_TRUE(renderer.SaveScreenshot(got));
    fs::path ref = fs::path(FT_TESTS_DIR) / "data/screens" / (name + ".png");
    if (std::getenv("FT_UPDATE_SCREENSHOTS")) {
        fs::copy_file(got, ref, fs::copy_options::overwrite_existing);
        GTEST_SKIP() << "reference written: " << ref;
    }
    long off = DifferingPixels(ref, got, 6);
    ASSERT_GE(off, 0) << "no reference at " << ref << " (picture at " << got << ")";
    glm::ivec2 size = renderer.outputSize();
    EXPECT_LT(off, static_cast<long>(size.x) * size.y / 500) << "picture at " << got;
}

// The colour of one pixel of the renderer's last frame.
inline SDL_Color PixelAt(engine::Renderer& renderer, int x, int y) {
    Uint32 p = 0;
    SDL_Rect r{x, y, 1, 1};
    SDL_RenderReadPixels(renderer.sdl(), &r, SDL_PIXELFORMAT_ARGB8888, &p, 4);
    return {static_cast<Uint8>((p >> 16) & 255), static_cast<Uint8>((p >> 8) & 255),
            static_cast<Uint8>(p & 255), static_cast<Uint8>(p >> 24)};
}

// Draws a frame and compares it with tests/data/screens/<name>.png: fewer than one pixel in 500
// off by more than 12 per channel. With FT_UPDATE_SCREENSHOTS=1 the reference is written instead
// (look at it before committing). The frame is also kept in the temporary folder as ft_<name>_<pid>.png.
inline void ExpectScreen(engine::Renderer& renderer, engine::UiSystem& ui, const std::string& name) {
    namespace fs = std::filesystem;
    renderer.RenderFrame(ui);
    fs::path ref = fs::path(FT_TESTS_DIR) / "data/screens" / (name + ".png");
    fs::path got = ScreenTempPath(name);
    ASSERT_TRUE(renderer.SaveScreenshot(got));
    if (std::getenv("FT_UPDATE_SCREENSHOTS")) {
        fs::copy_file(got, ref, fs::copy_options::overwrite_existing);
        return;
    }
    long off = DifferingPixels(ref, got, 12);
    ASSERT_GE(off, 0) << "missing " << ref;
    glm::ivec2 size = renderer.outputSize();
    // A small tolerance: a few pixels of anti-aliasing may move between library builds.
    EXPECT_LT(off, static_cast<long>(size.x) * size.y / 500)
        << name << ": " << off << " pixels differ; see " << got;
}
