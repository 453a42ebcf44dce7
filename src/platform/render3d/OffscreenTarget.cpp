/*
 * Owns a 32-bit surface and the software renderer that draws into it, and reads that surface back
 * as pixels, as a PNG or as a comparison with a reference image. Rows are stepped by pitch, in
 * bytes, because a row may be longer than its pixels.
 */
#include "platform/render3d/OffscreenTarget.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>

namespace engine {

OffscreenTarget::OffscreenTarget(int width, int height) : width_(width), height_(height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    // On failure renderer_ stays null, so ok() is false and error_ holds SDL's message.
    if (!surface_) {
        error_ = SDL_GetError();
        return;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) error_ = SDL_GetError();
}

OffscreenTarget::~OffscreenTarget() {
    // The renderer goes first because it draws into the surface.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

std::uint32_t OffscreenTarget::Pixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    const auto* row =
        static_cast<const std::uint8_t*>(surface_->pixels) + static_cast<std::ptrdiff_t>(y) * surface_->pitch;
    return reinterpret_cast<const std::uint32_t*>(row)[x];
}

bool OffscreenTarget::SavePng(const std::filesystem::path& file) const {
    if (!surface_) return false;
    return IMG_SavePNG(surface_, file.string().c_str()) == 0;
}

OffscreenTarget::Difference OffscreenTarget::CompareWithPng(const std::filesystem::path& file,
                                                            int tolerance) const {
    Difference d;
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) return d;
    SDL_Surface* ref = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!ref) return d;
    // On a size mismatch, as on a failed load, the counts stay 0 and only loaded tells this from a
    // perfect match.
    if (ref->w == width_ && ref->h == height_ && surface_) {
        d.loaded = true;
        for (int y = 0; y < height_; ++y) {
            const auto* a =
                reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface_->pixels) +
                                                       static_cast<std::ptrdiff_t>(y) * surface_->pitch);
            const auto* b = reinterpret_cast<const std::uint32_t*>(
                static_cast<const std::uint8_t*>(ref->pixels) + static_cast<std::ptrdiff_t>(y) * ref->pitch);
            for (int x = 0; x < width_; ++x) {
                int worst = 0;
                // Shifts 0, 8 and 16 cover blue, green and red; alpha is not compared.
                for (int shift = 0; shift < 24; shift += 8) {
                    int ca = static_cast<int>((a[x] >> shift) & 0xFF),
                        cb = static_cast<int>((b[x] >> shift) & 0xFF);
                    worst = std::max(worst, std::abs(ca - cb));
                }
                // Counts differences within the tolerance too, so largest can be above 0 while
                // differing is 0.
                d.largest = std::max(d.largest, worst);
                if (worst > tolerance) ++d.differing;
            }
        }
    }
    SDL_FreeSurface(ref);
    return d;
}

}  // namespace engine
