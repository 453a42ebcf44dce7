#include "framework/GameStateMgr.h"

#include "framework/BattleMgr.h"

void GameStateMgr::SwitchState(GameState state) {
    if (state == curState) engine::Log::Error("The Same State, Please Check Code");
    preState = curState;
    curState = state;
    // Window groups 0 to 4 close here, and each state's windows open, once the window framework exists.
    switch (state) {
        case GameState::None: break;
        case GameState::Loading: break;
        case GameState::Main: BattleMgr::Instance().StartBattle(); break;
        case GameState::Battle:
        case GameState::GameOver: break;
        default: engine::Log::Error("Undefined:" + engine::EnumName(state)); break;
    }
}
