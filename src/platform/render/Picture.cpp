/*
 * Gives bounds-checked access to the pixels of a Picture and moves whole pictures to and from
 * image files through SDL surfaces. Both directions use SDL's RGBA32 format, whose bytes lie in
 * memory in the same order as Picture::rgba, so pixels are shared or copied without reordering
 * channels. Failures to load or save are logged and returned to the caller.
 */
#include "platform/render/Picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>

#include "platform/log/Log.h"

namespace engine {

namespace {
struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

// Byte index of a pixel, without a range check. The factors are widened before multiplying so that
// a big picture does not overflow int. At width 10, pixel (3, 2) starts at (2 * 10 + 3) * 4 = 92.
std::size_t Offset(const Picture& p, int x, int y) {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) + static_cast<std::size_t>(x)) *
           4;
}
}  // namespace

std::uint32_t Picture::Pixel(int x, int y) const {
    // The fields are public and may disagree with the buffer, so its size is tested up to the last
    // pixel. The coordinate tests come first: once they pass, width and height are at least 1 and
    // the subtraction cannot go negative.
    if (x < 0 || y < 0 || x >= width || y >= height || rgba.size() < Offset(*this, width - 1, height - 1) + 4)
        return 0;
    const std::uint8_t* p = &rgba[Offset(*this, x, y)];
    // The bytes 10 20 30 FF (hex) become 0xFF102030.
    return static_cast<std::uint32_t>(p[3]) << 24 | static_cast<std::uint32_t>(p[0]) << 16 |
           static_cast<std::uint32_t>(p[1]) << 8 | p[2];
}

// The inverse of Pixel; a position outside the picture is ignored.
void Picture::SetPixel(int x, int y, std::uint32_t argb) {
    if (x < 0 || y < 0 || x >= width || y >= height || rgba.size() < Offset(*this, width - 1, height - 1) + 4)
        return;
    std::uint8_t* p = &rgba[Offset(*this, x, y)];
    p[0] = static_cast<std::uint8_t>(argb >> 16);
    p[1] = static_cast<std::uint8_t>(argb >> 8);
    p[2] = static_cast<std::uint8_t>(argb);
    p[3] = static_cast<std::uint8_t>(argb >> 24);
}

bool SavePicturePng(const Picture& picture, const std::filesystem::path& file) {
    if (picture.empty() || picture.rgba.size() != static_cast<std::size_t>(picture.width) *
                                                      static_cast<std::size_t>(picture.height) * 4) {
        Log::Error("SavePicturePng: " + file.string() + ": the picture has no pixels");
        return false;
    }
    // SDL only reads the bytes: the cast drops a const it never writes through.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(picture.rgba.data()),
                                                          picture.width, picture.height, 32,
                                                          picture.width * 4, SDL_PIXELFORMAT_RGBA32));
    if (!surface || IMG_SavePNG(surface.get(), file.string().c_str()) != 0) {
        Log::Error("SavePicturePng: " + file.string() + ": " + SDL_GetError());
        return false;
    }
    return true;
}

std::optional<Picture> LoadPictureFile(const std::filesystem::path& file) {
    SurfacePtr loaded(IMG_Load(file.string().c_str()));
    // Converting whatever the file held to one format lets the copy below assume four bytes per
    // pixel. A failed load passes on as null, so one test covers both steps.
    SurfacePtr rgba(loaded ? SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0) : nullptr);
    if (!rgba) {
        Log::Error("LoadPictureFile: " + file.string() + ": " + IMG_GetError());
        return std::nullopt;
    }
    Picture picture(rgba->w, rgba->h);
    for (int y = 0; y < rgba->h; ++y) {
        // Copied row by row because a surface may pad its rows: pitch can exceed w * 4, while
        // Picture has no gaps.
        const auto* row =
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        std::copy(row, row + static_cast<std::ptrdiff_t>(rgba->w) * 4,
                  picture.rgba.begin() + static_cast<std::ptrdiff_t>(Offset(picture, 0, y)));
    }
    return picture;
}

}  // namespace engine
