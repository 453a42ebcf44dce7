/*
 * Stretches interleaved 16-bit sound to an equal or higher rate by cubic interpolation over a
 * circular clip, and measures a WAV file's length by walking its chunks. The two functions share
 * no state, and both report failure in the result: an empty vector or 0.
 */
#include "platform/audio/LoopResample.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <fstream>

namespace engine {

std::vector<std::int16_t> ResampleLooped(std::span<const std::int16_t> in, int inChannels, int inRate,
                                         int outChannels, int outRate) {
    if (inChannels < 1 || inChannels > 2 || outChannels < 1 || outChannels > 2 || inRate <= 0 ||
        outRate < inRate)
        return {};
    const std::size_t n = in.size() / static_cast<std::size_t>(inChannels);
    // The curve needs four distinct frames; having them also means one subtraction of n is enough
    // to wrap an index below.
    if (n < 4) return {};
    // Rounded to whole frames: 5 frames from 32000 to 48000 Hz give 7.5, so 8. The last one reads
    // position 4.67, between frame 4 and, wrapped round, frame 0.
    const auto frames = static_cast<std::size_t>(std::llround(static_cast<double>(n) * outRate / inRate));
    std::vector<std::int16_t> out(frames * static_cast<std::size_t>(outChannels));
    const double step = static_cast<double>(inRate) / outRate;
    const auto ic = static_cast<std::size_t>(inChannels);
    const auto oc = static_cast<std::size_t>(outChannels);
    for (std::size_t i = 0; i < frames; ++i) {
        double pos = static_cast<double>(i) * step;
        auto k = std::min(static_cast<std::size_t>(pos), n - 1);
        double t = pos - static_cast<double>(k);
        // Catmull-Rom through the four frames around the point, the ends wrapping round.
        const std::size_t f0 = (k == 0 ? n - 1 : k - 1) * ic, f1 = k * ic, f2 = (k + 1 == n ? 0 : k + 1) * ic;
        const std::size_t f3 = (k + 2 >= n ? k + 2 - n : k + 2) * ic;
        std::int16_t value[2] = {0, 0};
        for (std::size_t c = 0; c < ic; ++c) {
            double p0 = in[f0 + c], p1 = in[f1 + c], p2 = in[f2 + c], p3 = in[f3 + c];
            // At t = 0 this is exactly p1, so equal rates return the input samples unchanged.
            double v =
                p1 +
                0.5 * t * (p2 - p0 + t * (2 * p0 - 5 * p1 + 4 * p2 - p3 + t * (3 * (p1 - p2) + p3 - p0)));
            // The curve can overshoot its neighbours, and converting an out-of-range double to
            // int16 is undefined. Rounding after the clamp is fine, as 32767.5 truncates to 32767.
            v = std::clamp(v, -32768.0, 32767.0);
            value[c] = static_cast<std::int16_t>(v < 0 ? v - 0.5 : v + 0.5);
        }
        // Mono fills both output channels; stereo to mono keeps the first channel and does not mix
        // in the second.
        for (std::size_t ch = 0; ch < oc; ++ch) out[i * oc + ch] = value[std::min(ch, ic - 1)];
    }
    return out;
}

float WavSeconds(const std::filesystem::path& file) {
    std::ifstream f(file, std::ios::binary);
    std::array<char, 12> riff{};
    if (!f.read(riff.data(), riff.size()) || std::memcmp(riff.data(), "RIFF", 4) != 0 ||
        std::memcmp(riff.data() + 8, "WAVE", 4) != 0)
        return 0;
    auto u16 = [](const unsigned char* p) { return static_cast<std::uint32_t>(p[0] | (p[1] << 8)); };
    auto u32 = [&](const unsigned char* p) { return u16(p) | (u16(p + 2) << 16); };
    std::uint32_t rate = 0, blockAlign = 0, tag = 0, factFrames = 0, dataBytes = 0;
    bool hasFact = false;
    std::array<unsigned char, 8> head{};
    while (f.read(reinterpret_cast<char*>(head.data()), head.size())) {
        std::uint32_t size = u32(head.data() + 4);
        std::array<unsigned char, 16> body{};
        // At most 16 bytes of a chunk are read and the seek below skips the rest: an 18-byte "fmt
        // " reads 16 and skips 2.
        std::streamsize want = std::min<std::streamsize>(size, static_cast<std::streamsize>(body.size()));
        if (std::memcmp(head.data(), "data", 4) == 0) {
            // The walk ends here without touching the samples, so "fmt " and "fact" count only
            // when they come before "data".
            dataBytes = size;
            break;
        }
        if (!f.read(reinterpret_cast<char*>(body.data()), want)) return 0;
        if (std::memcmp(head.data(), "fmt ", 4) == 0 && want >= 14) {
            tag = u16(body.data());
            rate = u32(body.data() + 4);
            blockAlign = u16(body.data() + 12);
        } else if (std::memcmp(head.data(), "fact", 4) == 0 && want >= 4) {
            factFrames = u32(body.data());
            hasFact = true;
        }
        f.seekg(static_cast<std::streamoff>(size) - want + (size & 1),
                std::ios::cur);  // chunks are word aligned
    }
    if (rate == 0 || blockAlign == 0) return 0;
    // Compressed formats say their frame count in "fact"; plain PCM (tag 1) is its bytes.
    double frames = tag != 1 && hasFact ? factFrames : static_cast<double>(dataBytes) / blockAlign;
    // 88200 PCM bytes in 4-byte blocks are 22050 frames, which at 44100 Hz last 0.5 s.
    return static_cast<float>(frames / rate);
}

}  // namespace engine
