#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "framework/Send.h"
#include "framework/Singleton.h"

// The player's statistics: kept in the save, shown in the settings window and read by probes.
// Counted from the bus where the models announce what happened; play time from the frames.
class StatsMgr : public Singleton<StatsMgr> {
public:
    static constexpr std::string_view PLAY_SECONDS_KEY = "StatPlaySeconds";
    static constexpr std::string_view AWAY_PAID_KEY = "StatAwayPaidSeconds";
    static constexpr std::string_view CASH_EARNED_KEY = "StatCashEarned";
    static constexpr std::string_view FLOORS_OPENED_KEY = "StatFloorsOpened";
    static constexpr std::string_view PRESTIGES_KEY = "StatPrestiges";
    static constexpr std::string_view WORLDS_ENTERED_KEY = "StatWorldsEntered";
    static constexpr std::string_view ADS_WATCHED_KEY = "StatAdsWatched";

    void Init();
    void Clear();
    // Real seconds of this frame; stored every ten seconds and on SaveGame.
    void Update(double unscaledDelta);

    std::int64_t PlaySeconds() const;
    std::int64_t AwayPaidSeconds() const { return awayPaid_; }
    double CashEarned() const { return cashEarned_; }
    int FloorsOpened() const { return floorsOpened_; }
    int Prestiges() const { return prestiges_; }
    int WorldsEntered() const { return worldsEntered_; }
    int AdsWatched() const { return adsWatched_; }

    // A rewarded ad played to its end or an interstitial shown.
    void AddAdWatched();

private:
    void OnGoldChange(const Payload& objs);
    void OnFloorUnlock(const Payload& objs);
    void OnPrestige(const Payload& objs);
    void OnWorldChange(const Payload& objs);
    void OnOfflineTimeGain(const Payload& objs);
    void OnSaveGame(const Payload& objs);
    void StorePlayTime();

    std::int64_t playSeconds_ = 0;
    double unsaved_ = 0;
    std::int64_t awayPaid_ = 0;
    double cashEarned_ = 0;
    int floorsOpened_ = 0;
    int prestiges_ = 0;
    int worldsEntered_ = 0;
    int adsWatched_ = 0;
    bool started_ = false;
    std::vector<Send::Subscription> subs_;
};
