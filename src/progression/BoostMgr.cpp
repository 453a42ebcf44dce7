/*
 * Keeps the boost items and one timer per boost type, and turns the running timers into a single
 * income multiplier. Init creates the timers before the first SetTotalMul, which reads them.
 * Update ticks the timers each frame and also paces the flying reward: it counts up, broadcasts
 * ShowFlyReward once, then waits for HideFlyReward. For time spent away, CountBoostReward works
 * from GetUseTimeDic, which measures each boost against the last save rather than against now.
 */
#include "progression/BoostMgr.h"

#include <algorithm>

#include "economy/ProgressionHooks.h"
#include "framework/Probes.h"
#include "framework/SafeMath.h"
#include "framework/TextOf.h"
#include "framework/TimeMgr.h"
#include "platform/Engine.h"
#include "platform/core/Enum.h"
#include "refdata/RefBoost.h"

BoostMgr::BoostMgr() {
    auto& hooks = ProgressionHooks::Instance();
    hooks.boostTotalMul = [] { return Instance().GetTotalMul(); };
    hooks.boostReward = [](double income, std::int64_t time) {
        return Instance().CountBoostReward(income, time);
    };
}

void BoostMgr::Init() {
    for (const auto& [index, row] : RefBoost::cacheMap) infoList.push_back(std::make_unique<BoostInfo>(row));
    for (const auto& [type, name] : engine::EnumNames<BoostType>::entries)
        timerList.push_back(std::make_unique<BoostTimer>(type));
    SetTotalMul();
    InitMsg();
    Probes::Instance().Add("boostMul", [this] { return nlohmann::json(GetTotalMul()); });
    // Seconds left per running boost type, from the wall clock now.
    Probes::Instance().Add("boostTimers", [this] {
        nlohmann::json left = nlohmann::json::object();
        std::int64_t now = TimeMgr::GetTimeStamp(true);
        for (const auto& timer : timerList)
            if (timer->TotalTime() > now) left[engine::EnumName(timer->type)] = timer->TotalTime() - now;
        return left;
    });
}

void BoostMgr::Clear() {
    ClearMsg();
}

void BoostMgr::InitMsg() {
    subs_.push_back(Send::Subscribe(SendType::SaveGame, BroadcastCallBack::Of<&BoostMgr::OnSaveGame>(this)));
    subs_.push_back(
        Send::Subscribe(SendType::HideFlyReward, BroadcastCallBack::Of<&BoostMgr::OnHideFlyReward>(this)));
}

void BoostMgr::ClearMsg() {
    subs_.clear();
}

void BoostMgr::Update() {
    for (auto& timer : timerList) timer->Update();
    // The count runs only while no offer is out. It is zeroed when the offer appears, so
    // OnHideFlyReward merely lowers the flag and a full MAX_SHOW_FLY_TIME passes before the next
    // one.
    if (!IsShowFly) {
        curShowFlyTime += engine::Engine::Current().time().deltaTime();
        if (curShowFlyTime >= MAX_SHOW_FLY_TIME) {
            IsShowFly = true;
            curShowFlyTime = 0;
            Send::SendMsg(SendType::ShowFlyReward);
        }
    }
}

float BoostMgr::GetTotalMul() const {
    return TotalMul > 0 ? TotalMul : 1.0f;
}

void BoostMgr::SetTotalMul() {
    float sum = 0;
    // Multipliers add up rather than multiply: running boosts of 2 and 5 give 7. With none running
    // the sum is 0 and becomes 1, which leaves income unchanged.
    for (const auto& timer : timerList)
        if (timer->inUse) sum += timer->multiple;
    if (sum == 0) sum = 1;
    // Listeners hear only of real changes, so calling this repeatedly with the same timers running
    // sends nothing.
    if (TotalMul != sum) {
        TotalMul = sum;
        Send::SendMsg(SendType::TotalBoostMulChange);
    }
}

void BoostMgr::AddTime(BoostType type, std::int64_t time) {
    if (BoostTimer* timer = GetTimer(type)) timer->AddTime(time);
}

void BoostMgr::AddBoost(int index, bool use, bool showTip) {
    BoostInfo* info = GetInfo(index);
    if (!info) return;
    // The item goes into the backpack first because Use takes it from there.
    info->Add(showTip);
    if (use) info->Use(1);
}

BoostInfo* BoostMgr::GetInfo(int index) {
    for (auto& info : infoList)
        if (info->index == index) return info.get();
    return nullptr;
}

BoostTimer* BoostMgr::GetTimer(BoostType _type) {
    for (auto& timer : timerList)
        if (timer->type == _type) return timer.get();
    return nullptr;
}

tsl::ordered_map<float, std::int64_t> BoostMgr::GetUseTimeDic() const {
    std::vector<std::pair<float, std::int64_t>> entries;
    for (const auto& timer : timerList) {
        // Skips a timer with no stored save time and one that had already ended by the last save.
        // An end at 1500 with a save at 1000 leaves 500 seconds.
        if (timer->LastTime() == 0 || timer->TotalTime() <= timer->LastTime()) continue;
        bool taken = std::any_of(entries.begin(), entries.end(),
                                 [&](const auto& e) { return e.first == timer->multiple; });
        if (taken) {
            // Two types with one multiplier cannot share the map; the first one counts.
            engine::Log::Error("boost multiple repeated: " + engine::EnumName(timer->type));
            continue;
        }
        entries.emplace_back(timer->multiple, SaturatingSub(timer->TotalTime(), timer->LastTime()));
    }
    // The ordered map keeps insertion order, so sorting here makes begin() the boost with the
    // fewest seconds left, which CountBoostReward relies on.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a.second < b.second; });
    tsl::ordered_map<float, std::int64_t> dic;
    for (const auto& [m, r] : entries) dic.insert({m, r});
    return dic;
}

std::optional<std::string> BoostMgr::GetBoostMulDes() const {
    if (TotalMul > 1) return "x" + TextOf(TotalMul);
    return std::nullopt;
}

void BoostMgr::QuitGame() {
    for (auto& timer : timerList) timer->QuitGame();
}

// Pays the time away in stretches, each at the summed multiplier of the boosts still in the map,
// and any rest at plain income. With income 10, 100 seconds away and a single x2 boost with 30
// seconds left, it pays 2 * 10 * 30 = 600, then 70 * 10 = 700, so 1300. After only 20 seconds away
// the boost covers everything: 2 * 10 * 20 = 400.
double BoostMgr::CountBoostReward(double income, std::int64_t time) const {
    auto d = GetUseTimeDic();
    if (d.empty()) return static_cast<double>(time) * income;
    double reward = 0;
    while (!d.empty()) {
        auto first = d.begin();
        // Both values are copied out because the erase below invalidates the iterator.
        float m = first->first;
        std::int64_t r = first->second;
        std::int64_t left = std::max<std::int64_t>(0, SaturatingSub(time, r));
        float s = 0;
        for (const auto& entry : d) s += entry.first;
        if (left < 1) {
            reward += s * income * static_cast<double>(time);
            return reward;
        }
        reward += s * income * static_cast<double>(r);
        d.erase(m);
        time = left;
    }
    if (time >= 1) reward += static_cast<double>(time) * income;
    return reward;
}

void BoostMgr::OnSaveGame(const Payload& /*objs*/) {
    QuitGame();
}

void BoostMgr::OnHideFlyReward(const Payload& /*objs*/) {
    IsShowFly = false;
}
