#pragma once

#include <string>

#include "framework/Singleton.h"
#include "game/GameStateMgr.h"
#include "platform/routines/Routine.h"

// Scene switching for games with several scenes. This game has one scene and never calls it.
class LoadSceneMgr : public Singleton<LoadSceneMgr> {
public:
    void LoadScene(std::string sceneName, GameState nextState, bool syn);

private:
    engine::Routine LoadSceneAsyn(std::string sceneName, GameState nextState);
};
