#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/Probes.h"
#include "framework/StatsMgr.h"
#include "support/EconomyWindowFixture.h"

namespace {

class AdPacing : public EconomyWindowTest {
protected:
    // Twenty minutes of play with an interstitial asked for every 20 s (as floor announcements
    // and chest sales would): the play seconds at which one was shown.
    std::vector<std::int64_t> Play(int seconds) {
        std::vector<std::int64_t> shown;
        for (int t = 0; t < seconds; t += 20) {
            int before = Ads().interstitialsShown();
            std::int64_t asked = StatsMgr::Instance().PlaySeconds();
            Ads().ShowInterstitialAD();
            eng->RunFor(20);  // the stand-in ad closes by itself within them
            if (Ads().interstitialsShown() > before) shown.push_back(asked);
        }
        return shown;
    }
};

// None in the first ten minutes of a save, then never two within three minutes of play; the probe
// counts them, and a restart keeps the pacing.
TEST_F(AdPacing, NoneInTheFirstTenMinutesThenAtLeastThreeMinutesApart) {
    StartGame();
    Ads().SetMode(OrvoGames::AdMode::Simulated);
    auto shown = Play(20 * 60);
    // At 10, 13:20 and 16:40 of play: the gap counts from the end of the last (3 s long), and
    // requests come every 20 s.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_GE(shown.front(), 600);
    EXPECT_LT(shown.front(), 620);
    for (std::size_t i = 1; i < shown.size(); ++i) {
        EXPECT_GE(shown[i] - shown[i - 1], 180 + 3);
        EXPECT_LE(shown[i] - shown[i - 1], 180 + 3 + 20);
    }
    EXPECT_EQ(Probes::Instance().Read("ads.interstitialsShown"), nlohmann::json(3));
    // The end of the last one is saved with the play time, so a restart does not reset the gap.
    auto& prefs = eng->prefs();
    int last = prefs.GetInt(std::string(OrvoGames::AdManager::LAST_INTERSTITIAL_KEY), -1);
    EXPECT_GE(last, shown.back() + 3);
    EXPECT_LE(last, shown.back() + 4);
    int play = prefs.GetInt(std::string(StatsMgr::PLAY_SECONDS_KEY), 0);
    Stop();
    Start(DefaultOptions());
    StartGame([&] {
        LocalSave::SetInt(StatsMgr::PLAY_SECONDS_KEY, last + 60);
        LocalSave::SetInt(OrvoGames::AdManager::LAST_INTERSTITIAL_KEY, last);
    });
    EXPECT_GT(play, last);
    Ads().ShowInterstitialAD();
    EXPECT_EQ(Ads().interstitialsShown(), 0);
    eng->RunFor(121);
    Ads().ShowInterstitialAD();
    EXPECT_EQ(Ads().interstitialsShown(), 1);
}

// Rewarded ads are the player's own request and keep coming as before, from the first second.
TEST_F(AdPacing, RewardedAdsAreNotPaced) {
    StartGame();
    int granted = 0;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(Ads().IsRewardADReady());
        Ads().ShowRewardAD("Spin", [&granted] { ++granted; });
        eng->RunFor(1);
    }
    EXPECT_EQ(granted, 3);
}

}  // namespace
