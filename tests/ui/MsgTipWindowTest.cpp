/*
 * Checks the timing of the notice window and the course of simulated ads, which answer with a
 * notice when none is ready. The tests step the engine's clock and look just before and just after
 * a deadline, so the order and length of the RunFor calls carry the meaning. AdTest extends
 * NoticeTest and judges an ad by a counter of granted rewards and by the analytics events it left.
 */
#include <gtest/gtest.h>

#include "framework/StatsMgr.h"

#include "ads/AdManager.h"
#include "ads/AdOffer.h"
#include "framework/CoDelegator.h"
#include "framework/ToolMgr.h"
#include "platform/animation/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/GameFixture.h"
#include "ui/MsgTipWindow.h"
#include "ui/WindowMgr.h"

namespace {

class NoticeTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        eng->scene().Create("Runner")->AddComponent<CoDelegator>();
    }
    MsgTipWindow& tip() { return *MsgTipWindow::Instance(); }
    bool open() { return WindowMgr::Instance().IsOpen("MsgTipWindow"); }
};

TEST_F(NoticeTest, LeftAloneItClosesTwoSecondsAfterOpening) {
    tip().ShowTip("Not much cash");
    EXPECT_EQ(tip().txtTitle->text, "Not much cash");
    // The checks fall at 1.95 s and 2.05 s, on either side of the two-second mark.
    eng->RunFor(1.95);
    EXPECT_TRUE(open());
    eng->RunFor(0.1);
    EXPECT_FALSE(open());
}

TEST_F(NoticeTest, TheCloseButtonStartsTheCloseOnceOnly) {
    tip().ShowTip("Level is max");
    eng->RunFor(0.2);
    tip().btnClose->Click();
    Frames(1);
    EXPECT_TRUE(tip().coDelay.valid());
    eng->RunFor(0.3);
    tip().btnClose->Click();  // during the closing: nothing more
    // With the first tap at 0.2 s the close is due at 0.7 s: still open at about 0.65 s, gone at
    // about 0.75 s. Had the second tap restarted it, the window would stay until about 1 s.
    eng->RunFor(0.15);
    EXPECT_TRUE(open());
    eng->RunFor(0.1);
    EXPECT_FALSE(open());  // 0.5 s after the first tap
}

TEST_F(NoticeTest, ASecondNoticeReplacesTheTextAndKeepsTheTimer) {
    tip().ShowTip("Get {0} Cash!", {"120"});
    EXPECT_EQ(tip().txtTitle->text, "Get 120 Cash!");
    eng->RunFor(1.0);
    // Shown at 1.0 s. A restarted timer would keep the window until 3 s, but it must be gone at
    // 2.05 s.
    tip().ShowTip("Not much diamonds");
    EXPECT_EQ(tip().txtTitle->text, "Not much diamonds");
    eng->RunFor(0.95);
    EXPECT_TRUE(open());
    eng->RunFor(0.1);
    EXPECT_FALSE(open());  // 1.5 s shown from the first call, then 0.5 s closing
}

// The brace is never closed, so "5" has no place to go: the raw text is shown and the log tells of
// the mismatch.
TEST_F(NoticeTest, ABrokenFormatShowsTheTextAsItIs) {
    tip().ShowTip("Get {0 Cash", {"5"});
    EXPECT_EQ(tip().txtTitle->text, "Get {0 Cash");
    EXPECT_TRUE(log.Contains("does not fit its arguments"));
}

// SetUp touches the ad service, so the loading times in these tests count from the start of each
// test.
class AdTest : public NoticeTest {
protected:
    void SetUp() override {
        NoticeTest::SetUp();
        ads();  // the service starts with the game
    }
    OrvoGames::AdManager& ads() { return OrvoGames::AdManager::Instance(); }
    int granted = 0;
    // Keeps the "ad" events in order as placement:result, for example "Spin:request", and leaves
    // out other analytics events.
    std::vector<std::string> results() {
        std::vector<std::string> out;
        for (const auto& e : eng->analytics().events())
            if (e.value("event", "") == "ad")
                out.push_back(e["placement"].get<std::string>() + ":" + e["result"].get<std::string>());
        return out;
    }
};

TEST_F(AdTest, NoAdReadyShowsTheNoticeAndGrantsNothing) {
    OrvoGames::ShowRewardOffer("fly", [this] { ++granted; });  // still loading after start
    EXPECT_TRUE(open());
    EXPECT_EQ(tip().txtTitle->text, "Please wait, AD not ready");
    // Time runs on to show that the refused offer is dropped and does not pay out later.
    eng->RunFor(10);
    EXPECT_EQ(granted, 0);
}

TEST_F(AdTest, WatchedToTheEndTheRewardComesOnceAfterATenthOfASecond) {
    eng->RunFor(OrvoGames::AdManager::kStartLoad + 0.1);
    ASSERT_TRUE(ads().IsRewardADReady());
    OrvoGames::ShowRewardOffer("Offline", [this] { ++granted; });
    EXPECT_TRUE(ads().showing());
    EXPECT_FALSE(ads().IsRewardADReady());
    // The ad is gone at its full length but the reward is not there yet; the next 0.12 s carry the
    // clock past the tenth of a second. The 5 s after that would expose a second grant.
    eng->RunFor(OrvoGames::AdManager::kRewardedSeconds);
    EXPECT_FALSE(ads().showing());
    EXPECT_EQ(granted, 0);
    eng->RunFor(0.12);
    EXPECT_EQ(granted, 1);
    eng->RunFor(5);
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(results(), (std::vector<std::string>{"Offline:request", "Offline:complete"}));
}

TEST_F(AdTest, ClosedEarlyItGrantsNothingAndTheServiceReloads) {
    eng->RunFor(OrvoGames::AdManager::kStartLoad + 0.1);
    OrvoGames::ShowRewardOffer("Spin", [this] { ++granted; });
    eng->RunFor(1);
    auto* close = eng->scene().Find("UIRoot/SystemPanel/AdOverlay/Panel/btnClose");
    ASSERT_NE(close, nullptr);
    close->GetComponent<engine::Button>()->Click();
    eng->RunFor(1);
    EXPECT_EQ(granted, 0);
    EXPECT_FALSE(ads().IsRewardADReady());  // loading the next one
    eng->RunFor(OrvoGames::AdManager::kReload);
    EXPECT_TRUE(ads().IsRewardADReady());
    EXPECT_EQ(results(), (std::vector<std::string>{"Spin:request", "Spin:cancel"}));
}

// Five requests, of which the first and the last open an ad. The three between are each declined
// for a different reason, so every obstacle is removed in turn before the next request.
TEST_F(AdTest, InterstitialsArePacedAndNeverOverAnotherAd) {
    // Past the save's first minutes of play, which never see one.
    eng->prefs().SetInt(std::string(StatsMgr::PLAY_SECONDS_KEY),
                        OrvoGames::AdManager::kInterstitialFirstPlay);
    // Init follows the write to prefs so that the statistics start from the seeded play time.
    StatsMgr::Instance().Init();
    eng->RunFor(OrvoGames::AdManager::kStartLoad + 0.1);
    ads().ShowInterstitialAD();
    EXPECT_TRUE(ads().showing());
    ads().ShowInterstitialAD();  // over the first: declined
    eng->RunFor(OrvoGames::AdManager::kInterstitialSeconds + OrvoGames::AdManager::kReload + 0.1);
    ads().ShowInterstitialAD();  // loaded again, but too soon after the last
    EXPECT_FALSE(ads().showing());
    eng->RunFor(OrvoGames::AdManager::kInterstitialGap);
    ads().ShowInterstitialAD();  // the service would, but the play since the last is too short
    EXPECT_FALSE(ads().showing());
    // Adds play time directly without running the engine, so the play gap is the one condition
    // that changes before the last request.
    StatsMgr::Instance().Update(OrvoGames::AdManager::kInterstitialPlayGap);
    ads().ShowInterstitialAD();
    EXPECT_TRUE(ads().showing());
    auto r = results();
    // Two ads were opened but one is counted: the second is still on screen when the events are
    // read.
    EXPECT_EQ(std::count(r.begin(), r.end(), "interstitial:shown"), 1);
    EXPECT_EQ(std::count(r.begin(), r.end(), "interstitial:declined: an ad is showing"), 1);
    EXPECT_EQ(std::count(r.begin(), r.end(), "interstitial:declined: too soon"), 1);
    EXPECT_EQ(std::count(r.begin(), r.end(), "interstitial:declined: too soon after the last ad"), 1);
}

TEST_F(AdTest, ForcedOutcomesAndModes) {
    ads().SetMode(OrvoGames::AdMode::Instant);
    // A forced outcome holds for one use: the first offer is cancelled and the second, made the
    // same way, pays.
    ads().SetNextOutcome(OrvoGames::AdOutcome::Cancel);
    OrvoGames::ShowRewardOffer("TipGift", [this] { ++granted; });
    eng->RunFor(0.2);
    EXPECT_EQ(granted, 0);
    OrvoGames::ShowRewardOffer("TipGift", [this] { ++granted; });
    eng->RunFor(0.2);
    EXPECT_EQ(granted, 1);
    // Only the ad watched to its end counts in the player's statistics.
    EXPECT_EQ(StatsMgr::Instance().AdsWatched(), 1);
    ads().SetNextOutcome(OrvoGames::AdOutcome::Unavailable);
    // Asking for readiness uses up the forced outcome, so the same question gets false and then
    // true; the order of these two lines matters. The Unavailable mode set below is a lasting
    // setting instead.
    EXPECT_FALSE(ads().IsRewardADReady());
    EXPECT_TRUE(ads().IsRewardADReady());
    ads().SetMode(OrvoGames::AdMode::Unavailable);
    EXPECT_FALSE(ads().IsRewardADReady());
}

}  // namespace

namespace {

// The close plays the template's "Close" clip in its 0.5 s; the next showing starts full size.
TEST_F(NoticeTest, TheCloseAnimationShrinksThePanelAndTheNextShowingStartsWhole) {
    tip().ShowTip("Not much cash");
    ASSERT_NE(tip().m_anim, nullptr);
    // The reference is used again after the close, so the test relies on the window's objects
    // outliving it.
    engine::Transform& panel = tip().m_anim->transform();
    // 1.5 s of showing, then 0.3 s into the 0.5 s close: far enough for the panel to have shrunk
    // below 0.9. The next 0.3 s pass the end at 2.0 s.
    eng->RunFor(1.5 + 0.3);
    EXPECT_EQ(tip().m_anim->GetCurrentStateName(), "Close");
    EXPECT_LT(panel.localScale().x, 0.9f);
    eng->RunFor(0.3);
    EXPECT_FALSE(open());
    tip().ShowTip("Level is max");
    Frames(1);
    EXPECT_EQ(tip().m_anim->GetCurrentStateName(), "Shown");
    EXPECT_FLOAT_EQ(panel.localScale().x, 1.0f);
    // The clip has to last exactly as long as the window waits before it closes; a longer clip
    // would be cut off.
    EXPECT_FLOAT_EQ(ToolMgr::GetAnimatorClipTime(tip().m_anim, "Close"), MsgTipWindow::kCloseAnimTime);
}

}  // namespace
