/*
 * These tests drive the sound component through a running engine and judge it by the number of
 * plays requested from the audio system, the state of its two sources and the log. The fixture
 * adds the component to a new object and runs one frame before each test. Time moves only when a
 * test runs the engine, which is what makes the throttle testable.
 */
#include <gtest/gtest.h>

#include "framework/SoundMgr.h"
#include "support/GameFixture.h"

namespace {

class SoundMgrTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        sound = eng->scene().Create("Launch")->AddComponent<SoundMgr>();
        eng->Frame();  // Start makes the two channels
    }
    int plays() { return eng->audio().playsRequested(); }
    SoundMgr* sound = nullptr;
};

TEST_F(SoundMgrTest, ChannelsAreChildObjects) {
    ASSERT_NE(sound->bgSource, nullptr);
    EXPECT_TRUE(sound->bgSource->loop);
    EXPECT_FALSE(sound->soundSource->loop);
    EXPECT_NE(eng->scene().Find("Launch/musicBg"), nullptr);
    EXPECT_NE(eng->scene().Find("Launch/soundGo"), nullptr);
}

TEST_F(SoundMgrTest, TheSameEffectIsThrottledPerName) {
    sound->PlaySound("click");
    eng->RunFor(0.05);
    sound->PlaySound("click");
    // The second click comes 0.05 s after the first and is dropped. The one further down comes
    // about 0.11 s after the first and is played, so the throttle time lies between the two.
    EXPECT_EQ(plays(), 1);
    sound->PlaySound("collect");  // other names are never throttled against it
    EXPECT_EQ(plays(), 2);
    eng->RunFor(0.06);
    sound->PlaySound("click");
    EXPECT_EQ(plays(), 3);
}

TEST_F(SoundMgrTest, AMissingClipStillStartsTheThrottle) {
    sound->PlaySound("nothing");
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Failed Load_Music from Sound/nothing"));
    // The name is recorded even though loading failed, so a missing clip is not looked up and
    // logged again on each rapid call.
    EXPECT_EQ(sound->playRecord.count("nothing"), 1u);
    EXPECT_EQ(plays(), 0);
}

TEST_F(SoundMgrTest, MusicKeepsPlayingWhenTheNextClipIsMissing) {
    EXPECT_EQ(sound->GetMusicLength(), 0.0f);
    sound->PlayMusic("bgm");
    EXPECT_NEAR(sound->GetMusicLength(), 64.49f, 0.01f);
    sound->PlayMusic("missing");
    EXPECT_EQ(sound->bgSource->clip()->name(), "Sound/bgm");
    // The flag set to true mutes: the volume becomes 0 despite the 0.8 passed in. With false, as
    // for the effects below, the given volume is applied.
    sound->SetMusicVol(0.8f, true);
    EXPECT_EQ(sound->bgSource->volume(), 0.0f);
    sound->SetSoundVo(0.8f, false);
    EXPECT_FLOAT_EQ(sound->soundSource->volume(), 0.8f);
}

}  // namespace

namespace {

// The probe's list keeps the newest effects only: a long run strikes tens of thousands of times.
TEST_F(SoundMgrTest, TheEffectLogKeepsTheNewestThousand) {
    // Without this the throttle would drop the repeats, because no engine time passes inside the
    // loop.
    sound->playCD = 0;
    for (std::size_t i = 0; i < SoundMgr::kEffectLog + 5; ++i) sound->PlaySound(i % 2 ? "click" : "collect");
    auto effects = sound->effectsPlayed();
    ASSERT_EQ(effects.size(), SoundMgr::kEffectLog);
    EXPECT_EQ(effects.back(), "collect");  // the last, number 1004
    EXPECT_EQ(effects.front(), "click");   // number 5: the first five went
}

}  // namespace
