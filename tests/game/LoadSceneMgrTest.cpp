/*
 * Checks the two ways LoadSceneMgr changes scene: in the background over several frames, or at
 * once within the call. Both pass through the Loading state before the requested one. The
 * background test also records the progress messages and checks which objects outlive the change.
 */
#include <gtest/gtest.h>

#include "framework/CoDelegator.h"
#include "framework/Send.h"
#include "game/GameStateMgr.h"
#include "game/LoadSceneMgr.h"
#include "support/GameFixture.h"

namespace {

struct ProgressLog {
    std::vector<float> seen;
    void On(const Payload& p) { seen.push_back(Arg<float>(p, 0)); }
};

class LoadSceneMgrTest : public GameFixture {};

TEST_F(LoadSceneMgrTest, BackgroundLoadReportsProgressBelowOneThenSwitches) {
    ProgressLog progress;
    // The listener has to be in place before the load starts, or early progress values would be
    // missed.
    Send::RegisterMsg(SendType::LoadingProgress, BroadcastCallBack::Of<&ProgressLog::On>(&progress));
    auto* keep = eng->scene().Create("Keep");
    keep->DontDestroyOnLoad();
    eng->scene().Create("Level");
    // With false as the last argument the call returns while the state is still Loading; the
    // frames run below finish the load and make the switch.
    LoadSceneMgr::Instance().LoadScene("Factory", GameState::Main, false);
    EXPECT_EQ(GameStateMgr::Instance().curState, GameState::Loading);
    Frames(5);
    EXPECT_EQ(GameStateMgr::Instance().curState, GameState::Main);
    // Needed because the loop below would pass without checking anything if no progress had been
    // sent.
    ASSERT_FALSE(progress.seen.empty());
    for (float p : progress.seen) EXPECT_LT(p, 1.0f);
    // The old scene's ordinary object is gone, and the one marked with DontDestroyOnLoad is kept.
    EXPECT_EQ(eng->scene().Find("Level"), nullptr);
    EXPECT_NE(eng->scene().Find("Keep"), nullptr);
}

TEST_F(LoadSceneMgrTest, AtOnceLoadSwitchesInTheSameCall) {
    LoadSceneMgr::Instance().LoadScene("Factory", GameState::Main, true);
    EXPECT_EQ(GameStateMgr::Instance().curState, GameState::Main);
    // No frame has run here, yet the previous state is Loading, so the immediate load goes through
    // that state too.
    EXPECT_EQ(GameStateMgr::Instance().preState, GameState::Loading);
}

}  // namespace
