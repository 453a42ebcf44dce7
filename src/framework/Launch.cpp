#include "framework/Launch.h"

#include <clocale>
#include <locale>

#include "ads/AdManager.h"
#include "framework/BattleMgr.h"
#include "framework/CoDelegator.h"
#include "framework/GameStateMgr.h"
#include "framework/InstantiateMgr.h"
#include "framework/ObjectPool.h"
#include "framework/Send.h"
#include "framework/SettingsMgr.h"
#include "framework/Util.h"
#include "ui/LoadingWindow.h"
#include "ui/UiProbes.h"

void Launch::Awake() {
    engine::Log::Info(" Launch Awake Begin......");
    engine::Log::Info(" Factory Version:" + std::string(Version));
    // Numbers are written and read with a point and no grouping whatever the device's language.
    std::locale::global(std::locale::classic());
    std::setlocale(LC_ALL, "C");
    Util::AddMissingComponent<CoDelegator>(&gameObject());
    engine::Engine::Current().device().SetSleepTimeout(-1);
    gameObject().DontDestroyOnLoad();
    RegisterUiProbes();
    OrvoGames::AdManager::Instance();  // ads start loading with the game
}

void Launch::Start() { CoDelegator::StartCoroutine(InitClient(), "InitClient"); }

engine::Routine Launch::InitClient() {
    // The bar follows the start-up steps until the table loader reports its own count.
    LoadingWindow::SetProgressProvider([] { return Launch::HasInstance() && Launch::Instance().initialized() ? 1.0f : 0.0f; });
    GameStateMgr::Instance().SwitchState(GameState::Loading);
    // The reference tables load here, one per frame, before any manager starts.
    co_await engine::NextFrame{};
    InitLogic();
}

const std::vector<Launch::InitStep>& Launch::InitOrder() {
    // Managers read in Init what the managers before them built; views come after every model.
    static const std::vector<InitStep> order = {
        {"SettingsMgr", [] { SettingsMgr::Instance().Init(); }},
        {"ObjectPool", [] { ObjectPool::Instance().Init(); }},
        {"InstantiateMgr", [] { InstantiateMgr::Instance().Init(); }},
        {"BattleMgr", [] { BattleMgr::Instance().Init(); }},
        {"SettingsMgr", [] { SettingsMgr::Instance().Init(); }},
    };
    return order;
}

void Launch::InitLogic() {
    for (const auto& step : InitOrder()) step.init();
    InitView();
    // Set before the switch, so code that reacts to the main state already sees initialized() as
    // true.
    initialized_ = true;
    GameStateMgr::Instance().SwitchState(GameState::Main);
}

void Launch::InitView() {}

void Launch::Update() {
    if (BattleMgr::Instance().state != BattleState::Game) return;
    ++simulationFrames_;
    UpdateView();
}

void Launch::UpdateView() {}

// Only sends the message; the saving is done by whatever handles SaveGame.
void Launch::SaveData() { Send::SendMsg(SendType::SaveGame); }

void Launch::OnApplicationFocus(bool focus) {
    if (focus) return;
    SaveData();
}

void Launch::OnApplicationQuit() { SaveData(); }
