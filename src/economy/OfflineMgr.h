#pragma once

#include <cstdint>
#include <string_view>

#include "framework/Singleton.h"

// How the player takes the welcome-back reward.
enum class OfflineCollectWay { Plain = 0, Ad = 1, Diamonds = 2 };

// What taking the welcome-back reward did. A refusal pays and spends nothing.
struct OfflineCollect {
    enum class Result { Paid = 0, NotEnoughDiamonds = 1 };
    Result result = Result::Paid;
    double cash = 0;   // paid into the balance
    int diamonds = 0;  // spent

    bool Paid() const { return result == Result::Paid; }
};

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

    // The welcome-back reward of `offlineTime` seconds: every factory's income per second over them.
    double RewardFor(std::int64_t offlineTime) const;
    bool CanPayDiamonds() const;
    // Pays `reward` once, twice after an ad, or three times for `diamondCost` diamonds (refused,
    // and nothing paid, while the diamonds are short). The multiple replaces the single reward.
    OfflineCollect Collect(double reward, OfflineCollectWay way) const;

    bool hasInit = false;
    int maxOffTime = 300;
    int showWindowTime = 300;
    float rewardMul = 0.1f;
    int diamondCost = 50;
    static constexpr int AD_MUL = 2;
    static constexpr int DIAMOND_MUL = 3;

private:
    std::int64_t AwaySinceStamp() const;

    std::int64_t m_offlineDate = 0;
    std::int64_t lastAway_ = 0;
};
