/*
 * Runs one boost type against wall-clock timestamps and saves its end and last-save time under
 * keys made from the type's name. AddTime moves the end and sets inUse; Update then calls
 * CountTime about once a second until the end has passed, when inUse drops and BoostMgr recomputes
 * its multiplier. Construction also goes through CountTime, so a boost whose stored end is still
 * ahead resumes by itself.
 */
#include "progression/BoostTimer.h"

#include <fmt/format.h>

#include "framework/LocalSave.h"
#include "framework/SafeMath.h"
#include "framework/Send.h"
#include "framework/StoredValue.h"
#include "framework/TimeMgr.h"
#include "platform/Engine.h"
#include "progression/BoostMgr.h"
#include "refdata/RefBoost.h"

namespace {

std::string KeyOf(std::string_view prefix, BoostType type) {
    return std::string(prefix) + engine::EnumName(type);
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
    // The end lies at most MAX_RUN_TIME ahead and the last save in the past: what AddTime and
    // QuitGame write. Anything else was edited or damaged.
    std::int64_t now = TimeMgr::GetTimeStamp(true);
    m_totalTime = StoredValue::Stamp(KeyOf(TOTAL_TIME_KEY, type), 0, SaturatingAdd(now, MAX_RUN_TIME));
    m_lastTime = StoredValue::Stamp(KeyOf(LAST_TIME_KEY, type), 0, now);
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
    // A timer found expired during construction skips the second branch, because inUse starts
    // false; BoostMgr is told only about a boost that was seen running.
    if (now < TotalTime()) {
        inUse = true;
    } else if (inUse) {
        inUse = false;
        BoostMgr::Instance().SetTotalMul();
    }
    // Zero or negative once the end has passed.
    OffestTime = SaturatingSub(TotalTime(), now);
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
    // A stopped timer restarts from now, so the idle gap is not charged against the new time. At
    // now = 1000, adding 300 to an end of 400 gives 1300, while a running end of 1600 becomes
    // 1900.
    if (now >= TotalTime()) {
        SetTotalTime(now);
        SetLastTime(now);
    }
    std::int64_t end = SaturatingAdd(TotalTime(), addTime);
    std::int64_t limit = SaturatingAdd(now, MAX_RUN_TIME);
    if (end > limit) {
        engine::Log::Warning(
            fmt::format("{} runs {} s at most, capped", engine::EnumName(type), MAX_RUN_TIME));
        end = limit;
    }
    SetTotalTime(end);
    inUse = true;
    BoostMgr::Instance().SetTotalMul();
}

void BoostTimer::QuitGame() {
    SetLastTime(TimeMgr::GetTimeStamp(true));
}
