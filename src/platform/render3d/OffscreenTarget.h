#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

// A picture in memory with a software renderer drawing into it: headless screenshots, tests and
// benchmarks need no display.
class OffscreenTarget {
public:
    OffscreenTarget(int width, int height);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    // Why it could not be made.
    const std::string& error() const { return error_; }
    SDL_Renderer* renderer() const { return renderer_; }
    // The picture the renderer draws into.
    SDL_Surface* surface() const { return surface_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // 0xAARRGGBB of a pixel (origin top-left).
    std::uint32_t Pixel(int x, int y) const;
    bool SavePng(const std::filesystem::path& file) const;

    struct Difference {
        bool loaded = false;  // the reference could be read and has this size
        long differing = 0;   // pixels with a channel further off than the tolerance
        int largest = 0;      // largest channel difference seen
    };
    // Compares with a PNG, channel by channel.
    Difference CompareWithPng(const std::filesystem::path& file, int tolerance) const;

private:
    int width_, height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::string error_;
};

}  // namespace engine
