#pragma once

#include <string>

#include "framework/GameStateMgr.h"
#include "framework/Singleton.h"
#include "platform/routines/Routine.h"

// Scene switching for games with several scenes. This game has one scene and never calls it.
class LoadSceneMgr : public Singleton<LoadSceneMgr> {
public:
    void LoadScene(std::string sceneName, GameState nextState, bool syn);

private:
    engine::Routine LoadSceneAsyn(std::string sceneName, GameState nextState);
};
