#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "support/GameFixture.h"

namespace {

// The left channel of a loaded clip as the device plays it (16-bit stereo).
std::vector<int> Left(const engine::AudioClip& clip) {
    const auto* s = reinterpret_cast<const Sint16*>(clip.chunk()->abuf);
    std::vector<int> out(clip.chunk()->alen / 4);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = s[2 * i];
    return out;
}

class AudioLoop : public GameFixture {};

// The music, resampled to the device's rate, turns over with a step no larger than the ones
// inside it: no click once a minute. (Converted against silence its ends dipped towards zero.)
TEST_F(AudioLoop, TheMusicTurnsOverWithoutAStep) {
    auto clip = eng->audio().LoadClip("Sound/bgm");
    ASSERT_TRUE(clip);
    if (!clip->chunk()) GTEST_SKIP() << "no audio device, not even SDL's dummy one";
    std::vector<int> x = Left(*clip);
    ASSERT_GT(x.size(), 60u * 44100u);
    std::vector<int> steps;
    for (std::size_t i = 1; i < x.size(); ++i) steps.push_back(std::abs(x[i] - x[i - 1]));
    std::sort(steps.begin(), steps.end());
    int p99 = steps[steps.size() * 99 / 100];
    // Across the seam, and over the few frames either side where the converter's filter reaches.
    for (std::size_t k = 0; k < 32; ++k) {
        EXPECT_LE(std::abs(x[k] - x[(k + x.size() - 1) % x.size()]), p99) << k;
        EXPECT_LE(std::abs(x[x.size() - 1 - k] - x[x.size() - 2 - k]), p99) << k;
    }
    EXPECT_NEAR(clip->length(), 64.49f, 0.01f);
}

}  // namespace
