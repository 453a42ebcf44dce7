#include "progression/BoostTimer.h"

#include <charconv>

#include "framework/LocalSave.h"
#include "framework/Send.h"
#include "framework/TimeMgr.h"
#include "platform/Engine.h"
#include "progression/BoostMgr.h"
#include "refdata/RefBoost.h"

namespace {

std::string KeyOf(std::string_view prefix, BoostType type) {
    return std::string(prefix) + engine::EnumName(type);
}

// A stored end or save time. Text that is not a whole number reads as 0 (timer stopped) with an
// error; the stored text stays until the timer is next written.
std::int64_t ReadStamp(const std::string& key) {
    std::string text = LocalSave::GetString(key, "0");
    std::int64_t value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || ptr != text.data() + text.size() || text.empty()) {
        engine::Log::Error(key + " unreadable: " + text);
        return 0;
    }
    return value;
}

}  // namespace

BoostTimer::BoostTimer(BoostType _type) : type(_type) {
    refreshTime = 1.0f;
    multiple = 1.0f;
    for (const auto& [index, row] : RefBoost::cacheMap) {
        if (row.BoostType == type) {
            multiple = row.Multiple;
            iconStr = row.IconStr;
            break;
        }
    }
    m_totalTime = ReadStamp(KeyOf(TOTAL_TIME_KEY, type));
    m_lastTime = ReadStamp(KeyOf(LAST_TIME_KEY, type));
    CountTime();
}

void BoostTimer::SetTotalTime(std::int64_t value) {
    m_totalTime = value;
    LocalSave::SetString(KeyOf(TOTAL_TIME_KEY, type), std::to_string(m_totalTime));
}

void BoostTimer::SetLastTime(std::int64_t value) {
    m_lastTime = value;
    LocalSave::SetString(KeyOf(LAST_TIME_KEY, type), std::to_string(m_lastTime));
}

void BoostTimer::CountTime() {
    std::int64_t now = TimeMgr::GetTimeStamp(true);
    if (now < TotalTime()) {
        inUse = true;
    } else if (inUse) {
        inUse = false;
        BoostMgr::Instance().SetTotalMul();
    }
    OffestTime = TotalTime() - now;
    Send::SendMsg(SendType::BoostTime, type, OffestTime, multiple);
}

void BoostTimer::Update() {
    if (!inUse) return;
    curTime += engine::Engine::Current().time().deltaTime();
    if (curTime >= refreshTime) {
        curTime = 0;
        CountTime();
    }
}

void BoostTimer::AddTime(std::int64_t addTime) {
    std::int64_t now = TimeMgr::GetTimeStamp(true);
    if (now >= TotalTime()) {
        SetTotalTime(now);
        SetLastTime(now);
    }
    SetTotalTime(TotalTime() + addTime);
    inUse = true;
    BoostMgr::Instance().SetTotalMul();
}

void BoostTimer::QuitGame() {
    SetLastTime(TimeMgr::GetTimeStamp(true));
}
