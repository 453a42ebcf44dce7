#include <gtest/gtest.h>

#include "framework/ToolMgr.h"
#include "progression/ProgressionWindows.h"
#include "progression/RateMgr.h"
#include "support/EconomyFixture.h"

namespace {

class RateMgrTest : public EconomyFixture {
protected:
    static RateMgr& Rate() { return RateMgr::Instance(); }
    // The upgrades that asked for a rating, as [floor, level], while bus is listening.
    int Asks() const {
        int n = 0;
        for (const auto& [type, p] : bus.messages)
            if (type == SendType::ShowRate) n += Rate().IsRateLevel(Arg<int>(p, 0), Arg<int>(p, 1));
        return n;
    }
};

TEST_F(RateMgrTest, OnlyTheFirstFloorAtLevelFifteenAsks) {
    struct Case {
        int floor, level;
        bool asks;
    };
    const Case cases[] = {{1, 15, true}, {1, 14, false}, {1, 16, false}, {2, 15, false}, {0, 0, false}};
    for (const Case& c : cases)
        EXPECT_EQ(Rate().IsRateLevel(c.floor, c.level), c.asks) << c.floor << " " << c.level;
}

TEST_F(RateMgrTest, FirstFloorUpgradesAskOnceBeforeThePrestigeOrTheSecondFloor) {
    AddDefaultTables();
    StartEconomy();
    Rate().Init();
    bus.Listen({SendType::ShowRate});
    FloorInfo& first = Floor(1, 1);
    while (first.Level() < 25) first.UpgradeSuccess();
    // The climb to level 25 passes level 15 once, so one request is expected.
    EXPECT_EQ(Asks(), 1);
    // After a prestige the floor passes level 15 again without asking.
    first.PrestigeUpgrade();
    bus.Clear();
    while (first.Level() < 20) first.UpgradeSuccess();
    // Counts every ShowRate message rather than Asks, so after a prestige the floor may not send
    // even one for another level.
    EXPECT_EQ(bus.Count(SendType::ShowRate), 0);
}

TEST_F(RateMgrTest, BadPayloadsAreLoggedAndTheRequestReachesTheStore) {
    Rate().Init();
    Send::SendMsg(SendType::ShowRate, 1.0, 15);
    Send::SendMsg(SendType::ShowRate, 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "ShowRate needs [floorID, lv]"), 2);
    Rate().ShowRate();
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, "Store rating prompt requested"));
    EXPECT_EQ(eng->device().storeRatingRequests(), 1);
    // The rate window's way and the tools' own lead to the same prompt.
    ToolMgr::Instance().ShowRate();
    EXPECT_EQ(eng->device().storeRatingRequests(), 2);
}

// The ask reaches the window layer through its seam; with no window layer it is logged and
// nothing opens.
TEST_F(RateMgrTest, TheAskOpensTheRateWindowThroughItsSeam) {
    Rate().Init();
    int opened = 0;
    ProgressionWindows::Instance().openRate = [&opened] { ++opened; };
    Send::SendMsg(SendType::ShowRate, 1, 14);
    Send::SendMsg(SendType::ShowRate, 1, 15);
    EXPECT_EQ(opened, 1);
    ProgressionWindows::Instance().openRate = nullptr;
    Send::SendMsg(SendType::ShowRate, 1, 15);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, "RateWindow not built yet"));
}

}  // namespace
