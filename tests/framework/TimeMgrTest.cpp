/*
 * Covers the stamps and date text made from the wall clock, and the count of minutes during which
 * something is earned. The tests move the fixture's clock themselves and replace the income hook,
 * so they decide when time counts. A full minute raises the counter, saves it and sends a mission
 * message.
 */
#include <gtest/gtest.h>

#include "economy/EconomyHooks.h"
#include "framework/LocalSave.h"
#include "framework/TimeMgr.h"
#include "refdata/RefEnums.h"
#include "support/BusRecorder.h"
#include "support/GameFixture.h"

namespace {

class TimeMgrTest : public GameFixture {
protected:
    // One frame of `seconds`, then the clock's tick.
    void Tick(double seconds) {
        // The frame goes first, so that the update sees the length of this frame and not of the
        // one before.
        eng->Frame(seconds);
        TimeMgr::Instance().Update();
    }
};

TEST_F(TimeMgrTest, StampsComeFromTheWallClockTiesToEven) {
    EXPECT_EQ(TimeMgr::GetTimeStamp(true), 1'800'000'000);
    EXPECT_EQ(TimeMgr::GetTimeStamp(false), 1'800'000'000'000);
    eng->wallClock().Advance(0.5);
    EXPECT_EQ(TimeMgr::GetTimeStamp(true), 1'800'000'000);  // a tie goes to the even second
    EXPECT_EQ(TimeMgr::GetTimeStamp(false), 1'800'000'000'500);
    eng->wallClock().Advance(1.0);
    // The clock stands at 1,800,000,001.5, a tie again, but now the even second is the upper one.
    // Cutting off the fraction would give 1,800,000,001.
    EXPECT_EQ(TimeMgr::GetTimeStamp(true), 1'800'000'002);
}

TEST_F(TimeMgrTest, StampsOfAClockMovedFarAwayStopAtTheirRange) {
    eng->wallClock().Advance(1e19);  // milliseconds would pass the 64-bit range
    // Even the seconds exceed the 64-bit limit of about 9.2e18. A value that wrapped round could
    // come out negative.
    EXPECT_GT(TimeMgr::GetTimeStamp(true), 0);
    EXPECT_GT(TimeMgr::GetTimeStamp(false), 0);
    eng->wallClock().Advance(-2e19);
    EXPECT_LT(TimeMgr::GetTimeStamp(false), 0);
}

TEST_F(TimeMgrTest, LocalDateText) {
    // The hour depends on the machine's time zone, so only parts that hold in every zone are
    // checked.
    std::string text = TimeMgr::GetTimeDesc();
    // "1/15/2027 3:04:05 PM": month/day/year, 12-hour clock
    EXPECT_NE(text.find("2027"), std::string::npos) << text;
    EXPECT_TRUE(text.ends_with(" AM") || text.ends_with(" PM")) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '/'), 2) << text;
}

TEST_F(TimeMgrTest, PlayTimeCountsOnlyWhileSomethingProduces) {
    BusRecorder bus;
    bus.Listen<SendType::MissionValueAdd>();
    double income = 0;
    // The hook captures `income` by reference, so the assignment further down starts the counting
    // without a new hook.
    EconomyHooks::Instance().totalPerSecondIncome = [&] { return income; };
    // These 70 seconds exceed a minute, yet without income not even a part of them is kept.
    for (int i = 0; i < 70; ++i) Tick(1.0);
    EXPECT_EQ(TimeMgr::Instance().CountMinute(), 0);
    EXPECT_EQ(TimeMgr::Instance().countTime, 0);
    income = 5;
    for (int i = 0; i < 59; ++i) Tick(1.0);
    EXPECT_EQ(TimeMgr::Instance().CountMinute(), 0);
    Tick(1.0);
    EXPECT_EQ(TimeMgr::Instance().CountMinute(), 1);
    // The default of -1 tells a missing key from a saved 0.
    EXPECT_EQ(LocalSave::GetInt("CountMinute", -1), 1);
    ASSERT_EQ(bus.Count(SendType::MissionValueAdd), 1);
    const Payload& p = bus.messages[0].payload;
    EXPECT_EQ(Arg<MissionType>(p, 0), MissionType::PlayTime);
    EXPECT_EQ(Arg<double>(p, 1), 1.0);
    EXPECT_EQ(Arg<int>(p, 2), 0);
    Tick(90.0);  // one long frame is one minute, the rest is dropped
    EXPECT_EQ(TimeMgr::Instance().CountMinute(), 2);
    EXPECT_EQ(TimeMgr::Instance().countTime, 0);
}

TEST_F(TimeMgrTest, InitReadsTheSavedMinutes) {
    LocalSave::SetInt("CountMinute", 17);
    TimeMgr::Instance().Update();  // ticks before Init are harmless
    // The update before this must not have written its own count over the saved 17.
    TimeMgr::Instance().Init();
    EXPECT_EQ(TimeMgr::Instance().CountMinute(), 17);
}

}  // namespace
