/*
 * Moves the game from one state to the next: it records the old and new state, closes the window
 * groups and opens what the new state needs. Launch switches to Loading before the tables load and
 * to Main after the managers have started.
 */
#include "game/GameStateMgr.h"

#include "framework/SoundMgr.h"
#include "game/BattleMgr.h"
#include "hud/MainWindow.h"
#include "hud/TopDataWindow.h"
#include "ui/LoadingWindow.h"
#include "ui/WindowMgr.h"

void GameStateMgr::SwitchState(GameState state) {
    if (state == curState) engine::Log::Error("The Same State, Please Check Code");
    preState = curState;
    curState = state;
    // Closing must come before the switch below, or it could close the windows just opened.
    for (int group = 0; group <= 4; ++group) WindowMgr::Instance().CloseGroupWindow(group);
    switch (state) {
        case GameState::None:
            break;
        case GameState::Loading:
            WindowMgr::Instance().OpenWindow<LoadingWindow>();
            break;
        case GameState::Main:
            WindowMgr::Instance().OpenWindow<MainWindow>();
            WindowMgr::Instance().OpenWindow<TopDataWindow>();
            BattleMgr::Instance().StartBattle();
            SoundMgr::Instance().PlayMusic(sfx::kMusic);
            break;
        case GameState::Battle:
        case GameState::GameOver:
            break;
        default:
            engine::Log::Error("Undefined:" + engine::EnumName(state));
            break;
    }
}
