#pragma once

#include <cstdint>
#include <string_view>

#include "framework/Singleton.h"

// Time away from the game: stamped when the player leaves, measured (capped) when they return,
// announced so every factory adds its reduced offline earnings.
class OfflineMgr : public Singleton<OfflineMgr> {
public:
    static constexpr std::string_view OFFLINE_DATE_KEY = "OfflineDate";

    void Init();
    void InitMsg() {}
    void Clear() {}
    void ClearMsg() {}

    // Unix seconds of the last departure; 0 = never.
    std::int64_t OfflineDate() const { return m_offlineDate; }
    void SetOfflineDate(std::int64_t value);

    // true: the game is left (focus lost, quit); false: the game is back (focus, play starts).
    void OnPause(bool pause);
    // The game ran on while away (a background window): the time so far is no time away. Moves
    // the departure stamp to now (a write only when the second changed), so a return, or the next
    // start after the process was ended meanwhile, pays only what was not simulated.
    void StayPresent();
    std::int64_t CountOffTime() const;
    // The whole time of the last absence measured, before the cap (seconds).
    std::int64_t LastAwayTime() const { return lastAway_; }
    float GetOffTimeRewardMul() const;
    // The income over `time` seconds, each inventory boost that ran at departure counted for the
    // time it still had.
    double CountBoostReward(double income, std::int64_t time) const;

    bool hasInit = false;
    int maxOffTime = 300;
    int showWindowTime = 300;
    float rewardMul = 0.1f;

private:
    std::int64_t AwaySinceStamp() const;

    std::int64_t m_offlineDate = 0;
    std::int64_t lastAway_ = 0;
};
