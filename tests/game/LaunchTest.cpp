/*
 * Runs the Launch component through a game's life: start-up, loading, the main state, loss of
 * focus and quitting. Most tests call Boot, then RunUntilMain, and check the state managers, the
 * log or the number of save messages. The last two work on GameStateMgr and SettingsMgr directly,
 * without a Launch.
 */
#include <gtest/gtest.h>

#include "economy/OfflineMgr.h"
#include "framework/CoDelegator.h"
#include "framework/LocalSave.h"
#include "framework/Send.h"
#include "framework/SettingsMgr.h"
#include "game/BattleMgr.h"
#include "game/GameStateMgr.h"
#include "game/Launch.h"
#include "support/GameFixture.h"

namespace {

struct SaveCounter {
    int saves = 0;
    void OnSave(const Payload&) { ++saves; }
};

class LaunchTest : public GameFixture {
protected:
    Launch& Boot() {
        // Registered before Launch is added, so a save sent during start-up would count too. The
        // tests that expect exactly 1 after the first focus loss therefore also show that loading
        // sends none.
        Send::RegisterMsg(SendType::SaveGame, BroadcastCallBack::Of<&SaveCounter::OnSave>(&counter));
        auto* go = eng->scene().Create("Launch");
        return *go->AddComponent<Launch>();
    }
    // Gives up silently after maxFrames, so a test that depends on the main state has to assert it
    // afterwards.
    void RunUntilMain(int maxFrames = 200) {
        for (int i = 0; i < maxFrames && GameStateMgr::Instance().curState != GameState::Main; ++i)
            eng->Frame();
    }
    SaveCounter counter;
};

TEST_F(LaunchTest, StartUpLogsTheVersionAndAddsTheRoutineRunner) {
    Launch& launch = Boot();
    // An assertion that stops the test, because the next lines index the first two entries.
    ASSERT_GE(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].text, " Launch Awake Begin......");
    EXPECT_EQ(log.Lines()[1].text, " Factory Version:1.2.1");
    EXPECT_NE(launch.gameObject().GetComponent<CoDelegator>(), nullptr);
    EXPECT_TRUE(launch.gameObject().survivesSceneChange());
    EXPECT_EQ(eng->device().sleepTimeout(), -1);
}

TEST_F(LaunchTest, LoadsThenEntersMainAndOnlyThenTicksTheSimulation) {
    Launch& launch = Boot();
    eng->Frame();
    EXPECT_EQ(GameStateMgr::Instance().curState, GameState::Loading);
    EXPECT_EQ(BattleMgr::Instance().state, BattleState::Wait);
    RunUntilMain();
    ASSERT_EQ(GameStateMgr::Instance().curState, GameState::Main);
    // The previous state shows that Main was entered from Loading and not directly.
    EXPECT_EQ(GameStateMgr::Instance().preState, GameState::Loading);
    EXPECT_EQ(BattleMgr::Instance().state, BattleState::Game);
    EXPECT_EQ(launch.simulationFrames(), 0);  // the switch happens after this frame's tick
    eng->Frame();
    EXPECT_EQ(launch.simulationFrames(), 1);
}

TEST_F(LaunchTest, ManagersInitialiseInTheirOrderWithSettingsTwice) {
    std::vector<std::string_view> names;
    for (const auto& step : Launch::InitOrder()) names.push_back(step.name);
    // Guards the front() call below, which needs a non-empty list.
    ASSERT_GE(names.size(), 5u);
    EXPECT_EQ(names.front(), "SettingsMgr");
    EXPECT_EQ(std::count(names.begin(), names.end(), "SettingsMgr"), 2);
    EXPECT_LT(std::find(names.begin(), names.end(), "ObjectPool"),
              std::find(names.begin(), names.end(), "InstantiateMgr"));
    // The table naming SettingsMgr twice is one thing; starting the game shows that Init really
    // runs both times.
    Boot();
    RunUntilMain();
    EXPECT_EQ(SettingsMgr::Instance().initCount(), 2);
}

TEST_F(LaunchTest, FocusLossSavesFocusGainDoesNotQuitSavesOnce) {
    Boot();
    RunUntilMain();
    eng->SetFocus(false);
    EXPECT_EQ(counter.saves, 1);
    eng->SetFocus(true);
    EXPECT_EQ(counter.saves, 1);
    eng->Quit();
    // The second quit must add nothing: one save from the focus loss and one from the first quit
    // make 2.
    eng->Quit();
    EXPECT_EQ(counter.saves, 2);
}

// A game closed while away (and so stopped) keeps the departure of the focus loss: the next
// start pays the whole absence, not only the time after the quit.
TEST_F(LaunchTest, QuittingWhileAwayKeepsTheDepartureOfTheFocusLoss) {
    Boot();
    RunUntilMain();
    eng->SetFocus(false);
    std::int64_t left = OfflineMgr::Instance().OfflineDate();
    // Time passes between leaving and quitting, so a quit that stamped its own departure would no
    // longer equal the value in left. The quit still sends its save, hence 2 in all.
    eng->wallClock().Advance(600);
    eng->Quit();
    EXPECT_EQ(OfflineMgr::Instance().OfflineDate(), left);
    EXPECT_EQ(counter.saves, 2);
}

TEST_F(LaunchTest, ASecondSingletonComponentDestroysItself) {
    Boot();
    auto* second = eng->scene().Create("Launch2");
    // Launch has already added a runner to its own object, so this one finds an instance in place.
    second->AddComponent<CoDelegator>();  // a second runner on another object
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "has instance destory CoDelegator"));
    // The removal is looked for after a frame. It takes the whole Launch2 object and not just the
    // component, while the first runner's object stays.
    eng->Frame();
    EXPECT_EQ(eng->scene().Find("Launch2"), nullptr);
    EXPECT_NE(eng->scene().Find("Launch"), nullptr);
}

TEST_F(LaunchTest, SwitchingToTheSameStateLogsAndGoesOn) {
    GameStateMgr::Instance().SwitchState(GameState::Main);
    // The repeated switch is reported but still carried out: preState takes over the current state
    // and so becomes Main as well.
    GameStateMgr::Instance().SwitchState(GameState::Main);
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "The Same State, Please Check Code"));
    EXPECT_EQ(GameStateMgr::Instance().preState, GameState::Main);
    // A value outside the named states is reported by its number.
    GameStateMgr::Instance().SwitchState(static_cast<GameState>(9));
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "Undefined:9"));
}

TEST_F(LaunchTest, SettingsDefaultOnAndVibrateOnlyWhenOn) {
    SettingsMgr::Instance().Init();
    EXPECT_TRUE(SettingsMgr::Instance().OpenVirate());
    EXPECT_TRUE(SettingsMgr::Instance().OpenMusic());
    SettingsMgr::Instance().PlayVibrate();
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, "PlayVibrate"));
    EXPECT_EQ(eng->device().vibrations(), 1);
    // Without this the message of the first vibration would still be found and the EXPECT_FALSE
    // below would fail.
    log.Clear();
    LocalSave::SetInt("OpenVirate", 0);
    // The stored value takes effect through Init, so it runs again after the write. The vibration
    // count then stays at 1.
    SettingsMgr::Instance().Init();
    SettingsMgr::Instance().PlayVibrate();
    EXPECT_FALSE(log.Has(engine::LogLevel::Info, "PlayVibrate"));
    EXPECT_EQ(eng->device().vibrations(), 1);
}

}  // namespace
