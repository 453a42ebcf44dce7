#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "refdata/RefEnums.h"

// The running time of one boost type on the wall clock: it keeps going while the game is closed.
class BoostTimer {
public:
    static constexpr std::string_view TOTAL_TIME_KEY = "BoostTotalTime_";
    static constexpr std::string_view LAST_TIME_KEY = "BoostLastTime_";
    // The longest a timer can run ahead of now (30 days): purchases stop extending it there, and a
    // stored end further out is read as this.
    static constexpr std::int64_t MAX_RUN_TIME = 30LL * 24 * 3600;

    explicit BoostTimer(BoostType _type);

    // Epoch seconds at which the boost runs out.
    std::int64_t TotalTime() const { return m_totalTime; }
    void SetTotalTime(std::int64_t value);
    // Epoch seconds of the last save (or of the last restart of the timer).
    std::int64_t LastTime() const { return m_lastTime; }
    void SetLastTime(std::int64_t value);

    // Per frame: a check once a second while running.
    void Update();
    // Extends a running timer, or starts a stopped one from now.
    void AddTime(std::int64_t addTime);
    // Notices the end, recomputes the time left and sends BoostTime.
    void CountTime();
    void QuitGame();

    BoostType type;
    std::string iconStr;
    std::int64_t OffestTime = 0;
    float multiple = 1.0f;
    float curTime = 0;
    float refreshTime = 1.0f;
    bool inUse = false;

private:
    std::int64_t m_totalTime = 0;
    std::int64_t m_lastTime = 0;
};
