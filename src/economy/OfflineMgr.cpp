/*
 * Measures time away from a saved departure stamp and turns it into an announcement and a
 * welcome-back reward. Leaving writes the stamp; returning measures against it, moves it to now,
 * then sends out the capped seconds and may open the reward window. Collect is a separate step
 * that pays into the currency balance at a multiple set by the chosen way.
 */
#include "economy/OfflineMgr.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "economy/CurrencyMgr.h"
#include "economy/EconomyWindows.h"
#include "economy/FactoryMgr.h"
#include "economy/ProgressionHooks.h"
#include "framework/LocalSave.h"
#include "framework/SafeMath.h"
#include "framework/Send.h"
#include "framework/StoredValue.h"
#include "framework/TimeMgr.h"
#include "platform/log/Log.h"

void OfflineMgr::Init() {
    // A damaged stamp counts as a first start; one in the future as a departure just now.
    m_offlineDate = StoredValue::Stamp(OFFLINE_DATE_KEY, 0, TimeMgr::GetTimeStamp(true));
    // OnPause and StayPresent do nothing until this is set, as a stamp written earlier would
    // replace the saved departure before it was read.
    hasInit = true;
}

void OfflineMgr::SetOfflineDate(std::int64_t value) {
    m_offlineDate = value;
    LocalSave::SetString(OFFLINE_DATE_KEY, std::to_string(value));
}

void OfflineMgr::OnPause(bool pause) {
    if (!hasInit) return;
    if (pause) {
        SetOfflineDate(TimeMgr::GetTimeStamp(true));
        return;
    }
    // Both measurements read the old stamp, so they must come before it is moved to now; after
    // that they would give about 0.
    lastAway_ = AwaySinceStamp();
    std::int64_t offTime = CountOffTime();
    engine::Log::Info("OffTime :" + std::to_string(offTime));
    // Re-stamped at once so the same absence is never paid twice.
    SetOfflineDate(TimeMgr::GetTimeStamp(true));
    Send::SendMsg(SendType::OfflineTimeGain, offTime);
    // Compares the capped time: at the defaults of 300 and 300 with no skill bonus, 299 seconds
    // away opens nothing and 5000 opens the window with 300.
    if (offTime >= showWindowTime) EconomyWindows::Instance().OpenOffline(offTime);
}

void OfflineMgr::StayPresent() {
    if (!hasInit) return;
    std::int64_t now = TimeMgr::GetTimeStamp(true);
    if (now != m_offlineDate) SetOfflineDate(now);
}

std::int64_t OfflineMgr::AwaySinceStamp() const {
    std::int64_t away = m_offlineDate == 0 ? 0 : SaturatingSub(TimeMgr::GetTimeStamp(true), m_offlineDate);
    // A clock moved back (or a stamp from a run that was ahead of it) is no time away.
    return std::max<std::int64_t>(away, 0);
}

std::int64_t OfflineMgr::CountOffTime() const {
    std::int64_t away = AwaySinceStamp();
    // The skill counts in minutes: 300 seconds plus a bonus of 10 gives a cap of 900.
    float cap = static_cast<float>(maxOffTime) +
                ProgressionHooks::Instance().CEOAddition(CEOSkillType::AwayTime) * 60.0f;
    return std::min(away, static_cast<std::int64_t>(cap));
}

float OfflineMgr::GetOffTimeRewardMul() const {
    return rewardMul * (1.0f + ProgressionHooks::Instance().CEOAddition(CEOSkillType::AwayProfit));
}

double OfflineMgr::CountBoostReward(double income, std::int64_t time) const {
    // The boost timers own the integration over their remaining times.
    return ProgressionHooks::Instance().CountBoostReward(income, time);
}

double OfflineMgr::RewardFor(std::int64_t offlineTime) const {
    return FactoryMgr::Instance().FactorysPerSecondIncome * static_cast<double>(offlineTime);
}

bool OfflineMgr::CanPayDiamonds() const {
    return CurrencyMgr::Instance().Diamond() >= diamondCost;
}

OfflineCollect OfflineMgr::Collect(double reward, OfflineCollectWay way) const {
    OfflineCollect done;
    int mul = 1;
    if (way == OfflineCollectWay::Ad) mul = AD_MUL;
    if (way == OfflineCollectWay::Diamonds) {
        if (!CanPayDiamonds()) return {OfflineCollect::Result::NotEnoughDiamonds};
        CurrencyMgr::Instance().AddDiamond(-diamondCost);
        done.diamonds = diamondCost;
        mul = DIAMOND_MUL;
    }
    // A reward of 200 pays 200 plain, 400 after an ad and 600 for diamonds. Nothing here remembers
    // the payment, so each call pays again.
    done.cash = reward * mul;
    CurrencyMgr::Instance().AddCoin(done.cash);
    return done;
}
