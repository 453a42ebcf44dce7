#pragma once

#include <cmath>
#include <cstdint>
#include <random>

namespace engine {

// Maps raw engine output to numbers without the standard library's distributions, whose
// results differ between libstdc++ and libc++ (desktop and web). The mappings give the numbers
// libstdc++ gave, so saves and pictures made before stay as they were.
namespace uniform {

__extension__ using Wide = unsigned __int128;

// [0, 1): the engine's 64 bits rounded to float and scaled by 2^-64.
inline float Unit64(std::uint64_t bits) {
    float f = static_cast<float>(bits) * 0x1p-64f;
    return f < 1.0f ? f : std::nextafter(1.0f, 0.0f);
}

// [0, 1) from a minimal-standard (Park-Miller) draw in [1, 2^31 - 2].
inline float UnitMinstd(std::uint32_t draw) {
    float f = static_cast<float>(draw - 1u) / static_cast<float>(2147483646u);
    return f < 1.0f ? f : std::nextafter(1.0f, 0.0f);
}

// [0, span) by multiply-and-shift with rejection of the biased low products (Lemire).
template <class Engine>
std::uint64_t Below(Engine& gen, std::uint64_t span) {
    static_assert(Engine::min() == 0 && Engine::max() == UINT64_MAX);
    auto product = static_cast<Wide>(gen()) * span;
    auto low = static_cast<std::uint64_t>(product);
    if (low < span) {
        std::uint64_t threshold = (0 - span) % span;
        while (low < threshold) {
            product = static_cast<Wide>(gen()) * span;
            low = static_cast<std::uint64_t>(product);
        }
    }
    return static_cast<std::uint64_t>(product >> 64);
}

}  // namespace uniform

// The game's one uniform random source; seeded so headless runs repeat on every platform.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) : gen_(seed) {}

    void Seed(std::uint64_t seed) { gen_.seed(seed); }
    // Whole number in [min, max); min when max <= min.
    int Range(int min, int max) {
        if (max <= min) return min;
        auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
        return static_cast<int>(static_cast<std::int64_t>(min) +
                                static_cast<std::int64_t>(uniform::Below(gen_, span)));
    }
    // Float in [min, max].
    float Range(float min, float max) { return min + (max - min) * Value(); }
    // Float in [0, 1).
    float Value() { return uniform::Unit64(gen_()); }

private:
    std::mt19937_64 gen_;
};

}  // namespace engine
