#include "platform/render3d/SpanFill.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

// An edge from its upper end; triangles that share it compute the same x on every row.
struct Edge {
    Edge(SDL_FPoint top, SDL_FPoint bottom)
        : x0(top.x), y0(top.y), slope(bottom.y > top.y ? (bottom.x - top.x) / (bottom.y - top.y) : 0.0f) {}
    float x0, y0, slope;
    // x where the edge crosses the horizontal line at y
    float At(float y) const { return x0 + slope * (y - y0); }
};

// The first pixel index whose centre is at or past `edge`, kept within [lo, hi].
int FirstCentre(float edge, int lo, int hi) {
    float v = std::clamp(edge - 0.5f, static_cast<float>(lo), static_cast<float>(hi));
    int i = static_cast<int>(v);
    return i + (v > static_cast<float>(i) ? 1 : 0);  // the ceiling
}

void FillTriangle(SDL_Surface* s, const SDL_Rect& clip, SDL_FPoint a, SDL_FPoint b, SDL_FPoint c,
                  Uint32 pixel) {
    // by y, top first
    if (b.y < a.y) std::swap(a, b);
    if (c.y < a.y) std::swap(a, c);
    if (c.y < b.y) std::swap(b, c);
    if (!(c.y > a.y)) return;  // no height
    // the long edge a-c runs down one side, a-b then b-c down the other
    float cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (cross == 0) return;
    bool longOnLeft = cross > 0;
    Edge longEdge(a, c), upper(a, b), lower(b, c);
    // rows whose centre lies in [top, bottom), columns likewise in [left, right)
    int xMin = clip.x, xMax = clip.x + clip.w;
    int yStart = FirstCentre(a.y, clip.y, clip.y + clip.h);
    int yEnd = FirstCentre(c.y, clip.y, clip.y + clip.h);
    for (int y = yStart; y < yEnd; ++y) {
        float yc = static_cast<float>(y) + 0.5f;
        const Edge& shortEdge = yc < b.y ? upper : lower;
        float xl = longEdge.At(yc), xr = shortEdge.At(yc);
        if (!longOnLeft) std::swap(xl, xr);
        int x0 = FirstCentre(xl, xMin, xMax);
        int x1 = FirstCentre(xr, xMin, xMax);
        if (x1 <= x0) continue;
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) +
                                              static_cast<std::ptrdiff_t>(y) * s->pitch);
        std::fill(row + x0, row + x1, pixel);
    }
}

// Corners land on whole pixels, cut towards zero, as SDL's software renderer puts them, so the
// picture matches what SDL would draw.
SDL_FPoint Snap(SDL_FPoint p) {
    auto cut = [](float v) { return static_cast<float>(static_cast<int>(std::clamp(v, -1.0e6f, 1.0e6f))); };
    return {cut(p.x), cut(p.y)};
}

}  // namespace

void FillTriangles(SDL_Surface* target, const SDL_Vertex* vertices, int count) {
    if (!target || target->format->BytesPerPixel != 4 || count < 3) return;
    SDL_Rect clip{0, 0, target->w, target->h};
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;
    for (int i = 0; i + 2 < count; i += 3) {
        const SDL_Vertex* v = vertices + i;
        bool finite = true;
        for (int k = 0; k < 3; ++k)
            finite = finite && std::isfinite(v[k].position.x) && std::isfinite(v[k].position.y);
        if (!finite) continue;
        Uint32 pixel = SDL_MapRGBA(target->format, v->color.r, v->color.g, v->color.b, v->color.a);
        FillTriangle(target, clip, Snap(v[0].position), Snap(v[1].position), Snap(v[2].position), pixel);
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
}

void FillSurface(SDL_Surface* target, Uint8 r, Uint8 g, Uint8 b) {
    if (!target || target->format->BytesPerPixel != 4) return;
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;
    Uint32 pixel = SDL_MapRGBA(target->format, r, g, b, 255);
    for (int y = 0; y < target->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) +
                                              static_cast<std::ptrdiff_t>(y) * target->pitch);
        std::fill(row, row + target->w, pixel);
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
}

}  // namespace engine
