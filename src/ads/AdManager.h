#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ads/AdScreens.h"
#include "framework/Singleton.h"

namespace OrvoGames {

// How the ad service behaves: `Simulated` (a visible stand-in ad with a countdown, a loading
// pause after start and after each ad), `Instant` (every ad completes at once, no overlay) or
// `Unavailable` (no ad is ever ready).
enum class AdMode { Simulated, Instant, Unavailable };
// A forced outcome for the next rewarded ad (the automation script's "ad" command).
enum class AdOutcome { Complete, Cancel, Unavailable };

// All ads of the game. No ad network is reachable, so the service is a stand-in that behaves
// like one: a rewarded ad is a full-screen overlay on the system layer with a countdown and a
// close button; watched to the end its done callback runs once, 0.1 s of game time later;
// closed early it grants nothing. Interstitials are paced. Every request and result is
// recorded by the analytics sink.
class AdManager final : public SingletonMonoBehavior<AdManager> {
public:
    using CallBack = std::function<void()>;

    static constexpr float kRewardedSeconds = 5.0f;
    static constexpr float kInterstitialSeconds = 3.0f;
    // Loading pause after start and after each ad (real seconds).
    static constexpr float kStartLoad = 2.0f;
    static constexpr float kReload = 3.0f;
    // Least time between the end of one ad and an interstitial (real seconds).
    static constexpr float kInterstitialGap = 30.0f;
    static constexpr float kDoneDelay = 0.1f;
    // A new player is never interrupted in the first minutes of the save's play time, and
    // interstitials keep a few minutes of play between them, across restarts too.
    static constexpr int kInterstitialFirstPlay = 600;
    static constexpr int kInterstitialPlayGap = 180;
    static constexpr std::string_view LAST_INTERSTITIAL_KEY = "AdLastInterstitialPlay";

    // The mode for ad services made from now on (the --ads flag).
    static void SetDefaultMode(AdMode mode) { defaultMode_ = mode; }
    void SetMode(AdMode mode) { mode_ = mode; }
    AdMode mode() const { return mode_; }
    void SetNextOutcome(AdOutcome outcome) { next_ = outcome; }

    bool IsRewardADReady();
    void ShowRewardAD(const std::string& _adName, CallBack doneCallBack,
                      const CallBack& failedCallBack = nullptr);
    void ShowInterstitialAD();

    void Awake() override;
    void Update() override;

    bool showing() const { return showing_; }
    // Interstitials shown in this run.
    int interstitialsShown() const { return interstitialsShown_; }
    // The close button of the overlay (what a player's tap on it does).
    void CloseAd();

private:
    enum class Kind { Rewarded, Interstitial };
    void Record(Kind kind, const std::string& placement, std::string_view result);
    void Begin(Kind kind, const std::string& placement, CallBack done);
    void End(bool completed);
    bool Loaded() const;
    // Why the save's play time declines an interstitial now; empty when it allows one.
    std::string_view PlayPacing() const;
    double Now() const;
    // The overlay, built on first use.
    IAdScreen* Screen();

    static inline AdMode defaultMode_ = AdMode::Simulated;
    AdMode mode_ = AdMode::Simulated;
    std::optional<AdOutcome> next_;
    bool showing_ = false;
    Kind kind_ = Kind::Rewarded;
    std::string placement_;
    CallBack done_;
    float remaining_ = 0;
    double readyAt_ = 0;
    double lastAdEnd_ = -1e9;
    std::unique_ptr<IAdScreen> screen_;
    int interstitialsShown_ = 0;
};

}  // namespace OrvoGames
