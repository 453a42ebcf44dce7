/*
 * Turns the engine's wall clock into time stamps and local date text, and counts whole minutes of
 * play. The clock functions are static and keep no state. Update gathers frame time in countTime,
 * saves each full minute through SetCountMinute and then calls the playMinuteCounted hook, which
 * therefore sees the new count.
 */
#include "framework/TimeMgr.h"

#include <cmath>
#include <ctime>
#include <limits>

#include <fmt/format.h>

#include "framework/BaseHooks.h"
#include "framework/LocalSave.h"
#include "framework/SafeMath.h"
#include "framework/StoredValue.h"
#include "platform/Engine.h"

std::int64_t TimeMgr::GetTimeStamp(bool bflag) {
    double seconds = engine::Engine::Current().wallClock().Now();
    double value = std::nearbyint(bflag ? seconds : seconds * 1000.0);
    // A clock moved by centuries still gives a stamp: the conversion stops at the type's range.
    constexpr double kLimit = 9.2e18;
    // Casting a double outside the integer's range is undefined. The negated comparison also
    // catches NaN, which gives the lower limit.
    if (!(value > -kLimit)) return -static_cast<std::int64_t>(kLimit);
    if (value > kLimit) return static_cast<std::int64_t>(kLimit);
    return static_cast<std::int64_t>(value);
}

std::string TimeMgr::GetTimeDesc() {
    // Floor keeps times before 1970 in the right second: -0.5 becomes -1, where a plain cast would
    // give 0.
    auto now = static_cast<std::time_t>(std::floor(engine::Engine::Current().wallClock().Now()));
    std::tm local{};
    localtime_r(&now, &local);
    // Hours 0 and 12 both show as 12, and 13 shows as 1.
    int hour12 = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
    return fmt::format("{}/{}/{} {}:{:02}:{:02} {}", local.tm_mon + 1, local.tm_mday, local.tm_year + 1900,
                       hour12, local.tm_min, local.tm_sec, local.tm_hour < 12 ? "AM" : "PM");
}

void TimeMgr::Init() {
    m_countMinute = StoredValue::Int(COUNT_MINUTE_KEY, 0, 0, std::numeric_limits<int>::max());
}

void TimeMgr::SetCountMinute(int value) {
    m_countMinute = value;
    LocalSave::SetInt(COUNT_MINUTE_KEY, m_countMinute);
}

void TimeMgr::Update() {
    // Play time only runs while something produces.
    if (!BaseHooks::producing || !BaseHooks::producing()) return;
    countTime += engine::Engine::Current().time().deltaTime();
    if (countTime >= 60.0f) {
        // A long frame counts one minute; the excess is dropped.
        countTime = 0;
        SetCountMinute(SaturatingAdd(m_countMinute, 1));
        if (BaseHooks::playMinuteCounted) BaseHooks::playMinuteCounted();
    }
}
