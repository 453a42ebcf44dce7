#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/Singleton.h"

// Epoch time stamps for every timer of the game, and the play-time minute counter.
class TimeMgr : public Singleton<TimeMgr> {
public:
    static constexpr std::string_view COUNT_MINUTE_KEY = "CountMinute";

    // Seconds (bflag) or milliseconds since 1970 UTC on the engine's wall clock, ties to even.
    static std::int64_t GetTimeStamp(bool bflag);
    // The local date and time, "1/15/2027 3:04:05 PM".
    static std::string GetTimeDesc();

    void Init();
    // Counts play time while something produces; runs every frame, also before Init.
    void Update();

    int CountMinute() const { return m_countMinute; }
    void SetCountMinute(int value);

    float countTime = 0;

private:
    int m_countMinute = 0;
};
