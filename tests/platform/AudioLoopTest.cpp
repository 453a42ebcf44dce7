#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <span>
#include <vector>

#include "platform/audio/LoopResample.h"

namespace {

const std::filesystem::path kMusic = std::filesystem::path(FT_ASSETS_DIR) / "Sound/bgm.wav";

struct Decoded {
    SDL_AudioSpec spec{};
    std::vector<std::int16_t> samples;
};

Decoded Decode(const std::filesystem::path& file) {
    Decoded d;
    Uint8* raw = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV(file.string().c_str(), &d.spec, &raw, &len)) return d;
    const auto* s = reinterpret_cast<const std::int16_t*>(raw);
    d.samples.assign(s, s + len / 2);
    SDL_FreeWAV(raw);
    return d;
}

// The largest step between neighbouring frames of the left channel across the loop's seam (and
// the frames either side of it), against the 99th percentile of the steps inside.
struct SeamJump {
    int seam = 0;
    int p99 = 0;
};
SeamJump SeamSteps(const std::vector<std::int16_t>& stereo) {
    std::size_t n = stereo.size() / 2;
    auto left = [&](std::size_t i) { return static_cast<int>(stereo[2 * (i % n)]); };
    std::vector<int> steps;
    for (std::size_t i = 1; i < n; ++i) steps.push_back(std::abs(left(i) - left(i - 1)));
    std::sort(steps.begin(), steps.end());
    SeamJump s{0, steps[steps.size() * 99 / 100]};
    for (std::size_t k = 0; k < 32; ++k) s.seam = std::max(s.seam, std::abs(left(n + k) - left(n + k - 1)));
    for (std::size_t k = 1; k < 32; ++k) s.seam = std::max(s.seam, std::abs(left(n - k) - left(n - k - 1)));
    return s;
}

// The music, resampled to the device's rate, turns over with no step larger than the ones
// inside it: no click once a minute. SDL's own converter, which sees silence past the ends,
// leaves a step there that stands out of them.
TEST(AudioLoop, TheMusicTurnsOverWithoutAStep) {
    Decoded d = Decode(kMusic);
    ASSERT_FALSE(d.samples.empty()) << SDL_GetError();
    ASSERT_EQ(d.spec.format, AUDIO_S16SYS);
    auto out = engine::ResampleLooped(d.samples, d.spec.channels, d.spec.freq, 2, 44100);
    ASSERT_EQ(out.size(), d.samples.size() * (44100 / d.spec.freq) * 2);
    SeamJump ours = SeamSteps(out);
    EXPECT_LE(ours.seam, ours.p99);

    SDL_AudioCVT cvt;
    ASSERT_GE(SDL_BuildAudioCVT(&cvt, d.spec.format, d.spec.channels, d.spec.freq, AUDIO_S16SYS, 2, 44100),
              0);
    cvt.len = static_cast<int>(d.samples.size() * 2);
    std::vector<Uint8> work(static_cast<std::size_t>(cvt.len) * static_cast<std::size_t>(cvt.len_mult));
    std::memcpy(work.data(), d.samples.data(), static_cast<std::size_t>(cvt.len));
    cvt.buf = work.data();
    ASSERT_EQ(SDL_ConvertAudio(&cvt), 0);
    const auto* s = reinterpret_cast<const std::int16_t*>(work.data());
    SeamJump sdl = SeamSteps(std::vector<std::int16_t>(s, s + cvt.len_cvt / 2));
    EXPECT_GT(sdl.seam, ours.p99);
    EXPECT_GT(sdl.seam, 2 * ours.seam) << ours.seam;
}

// A sine that fits the loop a whole number of times comes out as the same sine at the new rate.
TEST(AudioLoop, ResamplingKeepsTheWaveAndMapsChannels) {
    const int inRate = 11025, n = 1102, cycles = 50;
    std::vector<std::int16_t> mono(n);
    for (int i = 0; i < n; ++i)
        mono[i] =
            static_cast<std::int16_t>(std::lround(16000 * std::sin(2 * std::numbers::pi * cycles * i / n)));
    auto out = engine::ResampleLooped(mono, 1, inRate, 2, 44100);
    ASSERT_EQ(out.size(), static_cast<std::size_t>(4 * n * 2));
    double worst = 0;
    for (int i = 0; i < 4 * n; ++i) {
        double want = 16000 * std::sin(2 * std::numbers::pi * cycles * i / (4.0 * n));
        worst = std::max(worst, std::abs(out[2 * i] - want));
        EXPECT_EQ(out[2 * i], out[2 * i + 1]);  // mono into both sides
    }
    EXPECT_LT(worst, 16000 * 0.02);
    // What it does not take: fewer than four frames, a lower rate out, more than two channels.
    EXPECT_TRUE(engine::ResampleLooped(std::span(mono).first(3), 1, inRate, 2, 44100).empty());
    EXPECT_TRUE(engine::ResampleLooped(mono, 1, 44100, 2, 22050).empty());
    EXPECT_TRUE(engine::ResampleLooped(mono, 3, inRate, 2, 44100).empty());
}

// The length of a clip comes from its header alone: the frame count of a compressed WAV, the
// data size of a plain one, nothing for a file that is not a WAV.
TEST(AudioLoop, WavSecondsReadsTheHeader) {
    EXPECT_NEAR(engine::WavSeconds(kMusic), 711040.0f / 11025.0f, 1e-3f);
    auto dir = std::filesystem::temp_directory_path() / ("ft_wav_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        // 22050 Hz mono 16-bit, 11025 frames: half a second.
        std::ofstream f(dir / "half.wav", std::ios::binary);
        auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
        f.write("RIFF", 4);
        u32(36 + 22050);
        f.write("WAVEfmt ", 8);
        u32(16);
        u16(1);
        u16(1);
        u32(22050);
        u32(44100);
        u16(2);
        u16(16);
        f.write("data", 4);
        u32(22050);
        std::vector<char> silence(22050);
        f.write(silence.data(), static_cast<std::streamsize>(silence.size()));
        std::ofstream(dir / "text.wav") << "not a sound";
    }
    EXPECT_FLOAT_EQ(engine::WavSeconds(dir / "half.wav"), 0.5f);
    EXPECT_EQ(engine::WavSeconds(dir / "text.wav"), 0.0f);
    EXPECT_EQ(engine::WavSeconds(dir / "missing.wav"), 0.0f);
    std::filesystem::remove_all(dir);
}

}  // namespace
