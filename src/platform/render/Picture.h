#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace engine {

// A picture in memory, independent of any renderer: 8-bit RGBA, rows from the top.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes

    Picture() = default;
    Picture(int w, int h)
        : width(w), height(h), rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4) {}
    bool empty() const { return width <= 0 || height <= 0; }
    // 0xAARRGGBB of a pixel; 0 outside the picture.
    std::uint32_t Pixel(int x, int y) const;
    void SetPixel(int x, int y, std::uint32_t argb);
};

// Writes the picture as a PNG file; false (and an error line) when it cannot be written.
bool SavePicturePng(const Picture& picture, const std::filesystem::path& file);
// A PNG or JPEG file read into a picture; nothing (and an error line) when it cannot be read.
std::optional<Picture> LoadPictureFile(const std::filesystem::path& file);

}  // namespace engine
