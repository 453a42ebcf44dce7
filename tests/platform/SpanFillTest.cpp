/*
 * Checks the triangle filler by counting and comparing pixels on small offscreen targets. Each
 * test clears its target through SDL's renderer, lets FillTriangles write straight to the surface
 * behind it, and then reads pixels back. The checks cover shared edges, agreement with SDL's own
 * filler, and corners that cannot be drawn.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "platform/render3d/OffscreenTarget.h"
#include "platform/render3d/SpanFill.h"

namespace {

constexpr int kW = 200, kH = 150;

SDL_Vertex V(float x, float y, SDL_Color c = {200, 40, 40, 255}) {
    return SDL_Vertex{{x, y}, c, {0, 0}};
}

// Counts pixels whose low 24 bits are not zero. The top byte is masked off, so a target cleared to
// black counts as empty; a black triangle would not be counted either.
long Covered(const engine::OffscreenTarget& t) {
    long n = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) n += (t.Pixel(x, y) & 0xFFFFFF) != 0;
    return n;
}

void Clear(engine::OffscreenTarget& t) {
    SDL_SetRenderDrawColor(t.renderer(), 0, 0, 0, 255);
    SDL_RenderClear(t.renderer());
    // SDL may queue render commands, while FillTriangles writes to the surface directly. Without
    // the flush, a late clear could wipe the triangles.
    SDL_RenderFlush(t.renderer());
}

// Two triangles that share an edge cover their quad exactly once: no gap, no overlap.
TEST(SpanFill, TrianglesSharingAnEdgeCoverTheirQuadOnce) {
    engine::OffscreenTarget t(kW, kH);
    ASSERT_TRUE(t.ok());
    const std::vector<std::vector<SDL_FPoint>> quads = {
        {{10, 10}, {110, 10}, {110, 70}, {10, 70}},                          // upright
        {{30.4f, 5.2f}, {170.7f, 40.1f}, {120.3f, 140.9f}, {12.6f, 90.5f}},  // turned, off the pixel grid
        {{-20, -15}, {250, 20}, {180, 190}, {-5, 120}},                      // past the edges
    };
    for (const auto& q : quads) {
        // Both triangles use the diagonal from q[0] to q[2].
        std::vector<SDL_Vertex> a = {V(q[0].x, q[0].y), V(q[1].x, q[1].y), V(q[2].x, q[2].y)};
        std::vector<SDL_Vertex> b = {V(q[0].x, q[0].y), V(q[2].x, q[2].y), V(q[3].x, q[3].y)};
        std::vector<SDL_Vertex> both = a;
        both.insert(both.end(), b.begin(), b.end());
        Clear(t);
        engine::FillTriangles(t.surface(), a.data(), 3);
        long na = Covered(t);
        Clear(t);
        engine::FillTriangles(t.surface(), b.data(), 3);
        long nb = Covered(t);
        Clear(t);
        engine::FillTriangles(t.surface(), both.data(), 6);
        // A pixel hit by both triangles counts twice in na + nb but once in the joint drawing, so
        // any overlap makes the sum too large.
        EXPECT_EQ(na + nb, Covered(t)) << "overlap along the shared edge";
        // q has to be a reference for this address comparison. Only the upright quad has a pixel
        // count known beforehand: 100 by 60, or 6000.
        if (&q == &quads.front()) {
            EXPECT_EQ(Covered(t), 100 * 60) << "a gap in the upright quad";
        }
    }
}

// The filler draws what SDL's software filler draws, apart from a few edge pixels.
TEST(SpanFill, MatchesSdlsFillerOnRandomTriangles) {
    engine::OffscreenTarget sdl(kW, kH), ours(kW, kH);
    ASSERT_TRUE(sdl.ok() && ours.ok());
    // The fixed seed repeats the same triangles on each run of a build.
    std::mt19937 rng(7);
    // Corners may lie up to 30 pixels outside, so clipping is tested too.
    std::uniform_real_distribution<float> x(-30, kW + 30), y(-30, kH + 30);
    std::vector<SDL_Vertex> tris;
    for (int i = 0; i < 200; ++i) {
        SDL_Color c{static_cast<Uint8>(rng() % 255 + 1), static_cast<Uint8>(rng() % 256),
                    static_cast<Uint8>(rng() % 256), 255};
        for (int k = 0; k < 3; ++k) tris.push_back(V(x(rng), y(rng), c));
    }
    Clear(sdl);
    Clear(ours);
    // Without blending SDL overwrites, so where triangles overlap the last one drawn must win in
    // both pictures.
    SDL_SetRenderDrawBlendMode(sdl.renderer(), SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(sdl.renderer(), nullptr, tris.data(), static_cast<int>(tris.size()), nullptr, 0);
    SDL_RenderFlush(sdl.renderer());
    engine::FillTriangles(ours.surface(), tris.data(), static_cast<int>(tris.size()));
    long differing = 0;
    for (int py = 0; py < kH; ++py)
        for (int px = 0; px < kW; ++px) differing += sdl.Pixel(px, py) != ours.Pixel(px, py);
    // The limit is 300 of 30000 pixels.
    EXPECT_LT(differing, kW * kH / 100) << "of " << kW * kH;
}

TEST(SpanFill, BrokenCornersDrawNothing) {
    engine::OffscreenTarget t(kW, kH);
    ASSERT_TRUE(t.ok());
    Clear(t);
    float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // Three triangles: one with a NaN corner, one with infinite corners, and one whose corners are
    // all the same point, so that it has no area. Converting NaN or infinity to an integer is
    // undefined in C++, so such corners must be dropped before that.
    std::vector<SDL_Vertex> bad = {V(nan, 10),    V(50, 50), V(10, 90), V(inf, 0), V(0, inf),
                                   V(-inf, -inf), V(5, 5),   V(5, 5),   V(5, 5)};
    engine::FillTriangles(t.surface(), bad.data(), static_cast<int>(bad.size()));
    EXPECT_EQ(Covered(t), 0);
}

}  // namespace
