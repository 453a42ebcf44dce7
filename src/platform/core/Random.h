#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The game's one uniform random source; seeded so headless runs repeat.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) : gen_(seed) {}

    void Seed(std::uint64_t seed) { gen_.seed(seed); }
    // Whole number in [min, max); min when max <= min.
    int Range(int min, int max) {
        if (max <= min) return min;
        return std::uniform_int_distribution<int>(min, max - 1)(gen_);
    }
    // Float in [min, max].
    float Range(float min, float max) { return min + (max - min) * Value(); }
    // Float in [0, 1].
    float Value() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(gen_); }

private:
    std::mt19937_64 gen_;
};

}  // namespace engine
