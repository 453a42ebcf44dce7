/*
 * Plays one rewarded or interstitial ad at a time, with each step sent to analytics. A show call
 * records the request, turns it down if no ad may run, or passes it to Begin, which either
 * finishes at once or opens a screen for Update to count down. Instant ads, run-out countdowns and
 * early closes all finish in End, which frees showing_, stamps the times that later requests are
 * checked against and schedules the reward. Awake has to run first, as it sets the mode and the
 * first load time.
 */
#include "ads/AdManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "framework/LocalSave.h"
#include "framework/Probes.h"
#include "framework/StatsMgr.h"

#include "framework/ToolMgr.h"
#include "platform/Engine.h"
#include "platform/log/Log.h"
#include "refdata/RefLanguage.h"

namespace OrvoGames {

namespace {
const char* KindName(bool rewarded) {
    return rewarded ? "rewarded" : "interstitial";
}
// Clamps to 0 through the largest int, so 3,000,000,000 becomes 2,147,483,647 and -5 becomes 0.
int SafeInt(std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, 0, std::numeric_limits<int>::max()));
}
}  // namespace

void AdManager::Awake() {
    SingletonMonoBehavior<AdManager>::Awake();
    mode_ = defaultMode_;
    readyAt_ = Now() + kStartLoad;
    Probes::Instance().Add("ads.interstitialsShown",
                           [] { return nlohmann::json(HasInstance() ? Instance().interstitialsShown_ : 0); });
}

double AdManager::Now() const {
    // Unscaled time keeps load waits and gaps independent of the game's time scale.
    return engine::Engine::Current().time().unscaledTime();
}

bool AdManager::Loaded() const {
    return mode_ == AdMode::Instant || (mode_ == AdMode::Simulated && Now() >= readyAt_);
}

void AdManager::Record(Kind kind, const std::string& placement, std::string_view result) {
    nlohmann::json e = {{"event", "ad"},
                        {"kind", KindName(kind == Kind::Rewarded)},
                        {"placement", placement},
                        {"result", result},
                        {"time", engine::Engine::Current().wallClock().Now()}};
    engine::Engine::Current().analytics().Record(e);
}

// Asking can change state: a preset Unavailable is used up by the first call, and the next one
// answers from the load state.
bool AdManager::IsRewardADReady() {
    if (next_ == AdOutcome::Unavailable) {
        next_.reset();  // this one offer finds no ad
        return false;
    }
    return !showing_ && Loaded();
}

void AdManager::ShowRewardAD(const std::string& _adName, CallBack doneCallBack,
                             const CallBack& failedCallBack) {
    Record(Kind::Rewarded, _adName, "request");
    // showing_ is tested first so that a request during an ad leaves next_ unspent.
    if (showing_ || !IsRewardADReady()) {
        Record(Kind::Rewarded, _adName, "unavailable");
        if (failedCallBack) failedCallBack();
        return;
    }
    Begin(Kind::Rewarded, _adName, std::move(doneCallBack));
}

void AdManager::ShowInterstitialAD() {
    Record(Kind::Interstitial, "interstitial", "request");
    std::string_view why;
    if (showing_)
        why = "declined: an ad is showing";
    else if (!Loaded())
        why = "declined: not loaded";
    else if (mode_ == AdMode::Simulated && Now() - lastAdEnd_ < kInterstitialGap)
        why = "declined: too soon";
    else
        why = PlayPacing();
    if (!why.empty()) {
        Record(Kind::Interstitial, "interstitial", why);
        return;
    }
    Begin(Kind::Interstitial, "interstitial", nullptr);
}

std::string_view AdManager::PlayPacing() const {
    std::int64_t play = StatsMgr::Instance().PlaySeconds();
    if (play < kInterstitialFirstPlay) return "declined: too soon after the start";
    // With no stamp saved, the default makes play - last at least the full gap, so the first
    // interstitial passes.
    int last = LocalSave::GetInt(LAST_INTERSTITIAL_KEY, -kInterstitialPlayGap);
    // A stamp ahead of the play time (an edited or imported save) must not silence ads for good.
    if (last <= play && play - last < kInterstitialPlayGap) return "declined: too soon after the last ad";
    return {};
}

void AdManager::Begin(Kind kind, const std::string& placement, CallBack done) {
    kind_ = kind;
    placement_ = placement;
    done_ = std::move(done);
    showing_ = true;
    // Only a rewarded ad takes the preset outcome, and taking it clears it, so it decides one ad.
    std::optional<AdOutcome> forced =
        kind == Kind::Rewarded ? std::exchange(next_, std::nullopt) : std::nullopt;
    if (mode_ == AdMode::Instant || forced) {
        End(!forced || *forced == AdOutcome::Complete);
        return;
    }
    remaining_ = kind == Kind::Rewarded ? kRewardedSeconds : kInterstitialSeconds;
    if (IAdScreen* screen = Screen())
        screen->Show(kind == Kind::Rewarded ? RefLanguage::GetValueParam("Rewarded ad: {0}", placement)
                                            : RefLanguage::GetValue("Advertisement"));
    // Sets the first countdown text at once, also taking the current frame's delta off the time.
    Update();
}

IAdScreen* AdManager::Screen() {
    if (!screen_) screen_ = AdScreens::Instance().MakeScreen([this] { CloseAd(); });
    return screen_.get();
}

void AdManager::Update() {
    if (!showing_) return;
    remaining_ -= engine::Engine::Current().time().unscaledDeltaTime();
    if (remaining_ <= 0) {
        End(true);
        return;
    }
    if (screen_) {
        // Rounded up: 4.2 seconds left shows 5, and the last second shows 1, never 0.
        int secs = static_cast<int>(std::ceil(remaining_));
        screen_->SetCountdown(
            RefLanguage::GetValueParam(kind_ == Kind::Rewarded ? "Reward in {0}" : "Closes in {0}", secs));
    }
}

void AdManager::CloseAd() {
    // Closing early still completes an interstitial but cancels a rewarded ad, whose done callback
    // is then dropped uncalled.
    if (showing_) End(kind_ == Kind::Interstitial);
}

void AdManager::End(bool completed) {
    showing_ = false;
    if (screen_) screen_->Hide();
    // Both kinds set this, so a rewarded ad also holds back the next simulated interstitial.
    lastAdEnd_ = Now();
    readyAt_ = mode_ == AdMode::Simulated ? Now() + kReload : Now();
    CallBack done = std::move(done_);
    // A moved-from callback has no guaranteed state, so it is emptied explicitly.
    done_ = nullptr;
    if (completed) StatsMgr::Instance().AddAdWatched();
    if (kind_ == Kind::Interstitial) {
        ++interstitialsShown_;
        LocalSave::SetInt(LAST_INTERSTITIAL_KEY, SafeInt(StatsMgr::Instance().PlaySeconds()));
        Record(kind_, placement_, completed ? "shown" : "closed");
        return;
    }
    Record(kind_, placement_, completed ? "complete" : "cancel");
    if (completed && done) ToolMgr::Instance().DelayCallBack(std::move(done), kDoneDelay);
}

}  // namespace OrvoGames
