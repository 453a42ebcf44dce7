#include "game/LoadSceneMgr.h"

#include "framework/CoDelegator.h"
#include "framework/Send.h"

void LoadSceneMgr::LoadScene(std::string sceneName, GameState nextState, bool syn) {
    GameStateMgr::Instance().SwitchState(GameState::Loading);
    if (syn) {
        engine::Engine::Current().scene().ChangeScene();
        GameStateMgr::Instance().SwitchState(nextState);
        return;
    }
    CoDelegator::StartCoroutine(LoadSceneAsyn(std::move(sceneName), nextState), "LoadSceneAsyn");
}

engine::Routine LoadSceneMgr::LoadSceneAsyn(std::string sceneName, GameState nextState) {
    // There is one scene, so "loading" it only clears what does not survive; the progress steps
    // stand for the background load a multi-scene build would do.
    (void)sceneName;
    for (float progress = 0.0f; progress < 0.9f; progress += 0.3f) {
        Send::SendMsg(SendType::LoadingProgress, progress);
        co_await engine::NextFrame{};
    }
    engine::Engine::Current().scene().ChangeScene();
    GameStateMgr::Instance().SwitchState(nextState);
}
