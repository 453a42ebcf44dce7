/*
 * Checks how the economy managers are wired into the game's start: their order in the init table,
 * and which clocks run during loading. The first test reads the table without starting anything.
 * The second starts Launch, steps frames through Loading to Main, and counts the fly reward
 * messages on the bus.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "economy/EconomyHooks.h"
#include "framework/TimeMgr.h"
#include "game/GameStateMgr.h"
#include "game/Launch.h"
#include "support/BusRecorder.h"
#include "support/GameFixture.h"

namespace {

class EconomyStartTest : public GameFixture {};

TEST_F(EconomyStartTest, EconomyManagersStartInTheirPlaces) {
    std::vector<std::string_view> names;
    for (const auto& step : Launch::InitOrder()) names.push_back(step.name);
    const std::vector<std::string_view> order = {
        "SettingsMgr", "ObjectPool", "InstantiateMgr", "BattleMgr", "CurrencyMgr", "MissionMgr",
        "CEOMgr",      "UpgradeMgr", "AchievementMgr", "BoostMgr",  "SettingsMgr", "TimeMgr"};
    // Every one of them, in this order (other managers may stand between).
    auto at = names.begin();
    // Each search resumes just past the previous match. That is what makes the second SettingsMgr
    // in the list match a later entry than the first, while unlisted managers in between are
    // skipped.
    for (auto name : order) {
        at = std::find(at, names.end(), name);
        ASSERT_NE(at, names.end()) << name << " missing or out of order";
        ++at;
    }
}

TEST_F(EconomyStartTest, ClockTicksWhileLoadingBoostsOnlyBehindTheGate) {
    BusRecorder bus;
    bus.Listen<SendType::ShowFlyReward>();
    // A constant income of 1 per second stands in for the real total.
    EconomyHooks::Instance().totalPerSecondIncome = [] { return 1.0; };
    eng->scene().Create("Launch")->AddComponent<Launch>();
    eng->Frame();
    ASSERT_EQ(GameStateMgr::Instance().curState, GameState::Loading);
    EXPECT_GT(TimeMgr::Instance().countTime, 0.0f);
    // The frame limit turns a load that never ends into a failed assertion below instead of an
    // endless loop.
    for (int i = 0; i < 200 && GameStateMgr::Instance().curState != GameState::Main; ++i) eng->Frame();
    ASSERT_EQ(GameStateMgr::Instance().curState, GameState::Main);
    // The two runs bracket the 60 s pacing, counted from the entry to Main: nothing at 59.5 s, one
    // message by 60.5 s.
    eng->RunFor(59.5);
    EXPECT_EQ(bus.Count(SendType::ShowFlyReward), 0);
    eng->RunFor(1.0);
    EXPECT_EQ(bus.Count(SendType::ShowFlyReward), 1);
}

}  // namespace
