#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace engine {

// Interleaved 16-bit frames at `outRate` with `outChannels` (1 or 2), from `in` (`inChannels`
// 1 or 2 at `inRate`, at most `outRate`), read as a loop: the interpolation past the last frame
// reaches the first and before the first the last, so a looping clip turns over as smoothly as
// it runs (a converter that sees silence past the ends dips there: a click once a loop). Clips
// that start and end silent come out as any converter would make them. Empty when it cannot.
std::vector<std::int16_t> ResampleLooped(std::span<const std::int16_t> in, int inChannels, int inRate,
                                         int outChannels, int outRate);

// Seconds of sound in a WAV file, from its header alone (format, "fact" and "data" chunks); 0
// when it is not a WAV it can read.
float WavSeconds(const std::filesystem::path& file);

}  // namespace engine
