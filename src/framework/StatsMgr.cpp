/*
 * Keeps the player's lifetime totals in memory and writes them through to the local save. Init
 * loads them and subscribes to the bus; the event handlers then raise a total and store it at
 * once. Play time differs: Update gathers frame time in unsaved_, and StorePlayTime moves the
 * whole seconds into the saved total. Clear ends the subscriptions but leaves the totals readable,
 * and a later Init reads them from the save again.
 */
#include "framework/StatsMgr.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "framework/LocalSave.h"
#include "framework/Probes.h"

namespace {

constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();

// Counters saturate: a counter that wrapped would show a negative number for good.
int Bump(int value, std::string_view key, int by = 1) {
    // The test comes before the addition because signed overflow is undefined. At 2147483647 with
    // by = 1 the value exceeds 2147483646, so it stays at the maximum. A negative by would
    // overflow the test itself.
    int next = value > kIntMax - by ? kIntMax : value + by;
    LocalSave::SetInt(key, next);
    return next;
}

// Second totals are summed in 64 bits but saved as 32-bit ints, so the sum is bounded before it is
// narrowed.
std::int32_t Clamp32(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, 0, kIntMax));
}

}  // namespace

void StatsMgr::Init() {
    playSeconds_ = std::max(0, LocalSave::GetInt(PLAY_SECONDS_KEY, 0));
    awayPaid_ = std::max(0, LocalSave::GetInt(AWAY_PAID_KEY, 0));
    double cash = std::strtod(LocalSave::GetString(CASH_EARNED_KEY, "0").c_str(), nullptr);
    // Text that is no number parses as 0; infinity, NaN and negative totals also start again from
    // 0.
    cashEarned_ = std::isfinite(cash) && cash > 0 ? cash : 0;
    floorsOpened_ = std::max(0, LocalSave::GetInt(FLOORS_OPENED_KEY, 0));
    prestiges_ = std::max(0, LocalSave::GetInt(PRESTIGES_KEY, 0));
    worldsEntered_ = std::max(0, LocalSave::GetInt(WORLDS_ENTERED_KEY, 0));
    adsWatched_ = std::max(0, LocalSave::GetInt(ADS_WATCHED_KEY, 0));
    unsaved_ = 0;
    // A second Init reloads the totals but must not subscribe again, or each event would count
    // twice.
    if (!started_) {
        started_ = true;
        subs_.push_back(
            Send::Subscribe(SendType::GoldChange, BroadcastCallBack::Of<&StatsMgr::OnGoldChange>(this)));
        subs_.push_back(
            Send::Subscribe(SendType::FloorUnlock, BroadcastCallBack::Of<&StatsMgr::OnFloorUnlock>(this)));
        subs_.push_back(Send::Subscribe(SendType::FloorPrestigeUpgrade,
                                        BroadcastCallBack::Of<&StatsMgr::OnPrestige>(this)));
        subs_.push_back(
            Send::Subscribe(SendType::WorldChange, BroadcastCallBack::Of<&StatsMgr::OnWorldChange>(this)));
        subs_.push_back(Send::Subscribe(SendType::OfflineTimeGain,
                                        BroadcastCallBack::Of<&StatsMgr::OnOfflineTimeGain>(this)));
        subs_.push_back(
            Send::Subscribe(SendType::SaveGame, BroadcastCallBack::Of<&StatsMgr::OnSaveGame>(this)));
    }
    // The probes read the members when asked, so they show current totals, play time not yet
    // stored included.
    auto& probes = Probes::Instance();
    probes.Add("stats.playSeconds", [this] { return nlohmann::json(PlaySeconds()); });
    probes.Add("stats.awayPaidSeconds", [this] { return nlohmann::json(awayPaid_); });
    probes.Add("stats.cashEarned", [this] { return nlohmann::json(cashEarned_); });
    probes.Add("stats.floorsOpened", [this] { return nlohmann::json(floorsOpened_); });
    probes.Add("stats.prestiges", [this] { return nlohmann::json(prestiges_); });
    probes.Add("stats.worldsEntered", [this] { return nlohmann::json(worldsEntered_); });
    probes.Add("stats.adsWatched", [this] { return nlohmann::json(adsWatched_); });
}

void StatsMgr::Clear() {
    if (!started_) return;
    started_ = false;
    subs_.clear();
}

void StatsMgr::Update(double unscaledDelta) {
    // The negated comparison refuses NaN along with zero and negative deltas. A single frame
    // longer than an hour is dropped whole.
    if (!started_ || !(unscaledDelta > 0) || unscaledDelta > 3600) return;
    unsaved_ += unscaledDelta;
    if (unsaved_ >= 10.0) StorePlayTime();
}

std::int64_t StatsMgr::PlaySeconds() const {
    // Includes the whole seconds not yet stored: 95 stored and 7.8 waiting give 102. Storing then
    // moves the 7 across, so the figure does not jump.
    return playSeconds_ + static_cast<std::int64_t>(unsaved_);
}

void StatsMgr::StorePlayTime() {
    auto whole = static_cast<std::int64_t>(unsaved_);
    playSeconds_ = Clamp32(playSeconds_ + whole);
    // The fraction is carried over: 10.3 waiting seconds store 10 and leave 0.3, so frequent
    // SaveGame events lose no time.
    unsaved_ -= static_cast<double>(whole);
    LocalSave::SetInt(PLAY_SECONDS_KEY, static_cast<std::int32_t>(playSeconds_));
}

void StatsMgr::AddAdWatched() {
    adsWatched_ = Bump(adsWatched_, ADS_WATCHED_KEY);
}

void StatsMgr::OnGoldChange(const Payload& objs) {
    // [change, balance]; only gains count as earned.
    double change = Arg<double>(objs, 0);
    // Spending, zero and NaN end here. An infinite gain is refused too, as the running total could
    // never become finite again.
    if (!(change > 0) || !std::isfinite(change)) return;
    cashEarned_ += change;
    // Kept as whole-number text because the total can outgrow an int; fractions stay in memory
    // until the next Init.
    LocalSave::SetString(CASH_EARNED_KEY, fmt::format("{:.0f}", cashEarned_));
}

void StatsMgr::OnFloorUnlock(const Payload&) {
    floorsOpened_ = Bump(floorsOpened_, FLOORS_OPENED_KEY);
}

void StatsMgr::OnPrestige(const Payload&) {
    prestiges_ = Bump(prestiges_, PRESTIGES_KEY);
}

void StatsMgr::OnWorldChange(const Payload&) {
    worldsEntered_ = Bump(worldsEntered_, WORLDS_ENTERED_KEY);
}

void StatsMgr::OnOfflineTimeGain(const Payload& objs) {
    std::int64_t away = Arg<std::int64_t>(objs, 0);
    if (away <= 0) return;
    awayPaid_ = Clamp32(awayPaid_ + away);
    LocalSave::SetInt(AWAY_PAID_KEY, static_cast<std::int32_t>(awayPaid_));
}

void StatsMgr::OnSaveGame(const Payload&) {
    StorePlayTime();
}
