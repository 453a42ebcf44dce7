#include "framework/BattleMgr.h"

void BattleMgr::StartBattle() {
    // The offline clock (OfflineMgr.OnPause(false)) is told first once offline earnings exist.
    state = BattleState::Game;
}
