#include "game/BattleMgr.h"

#include "economy/OfflineMgr.h"

void BattleMgr::StartBattle() {
    // Play starting counts as a return: the time since the last stamp is paid.
    OfflineMgr::Instance().OnPause(false);
    state = BattleState::Game;
}
