#include "game/Launch.h"

#include <clocale>
#include <locale>

#include "ads/AdManager.h"
#include "economy/CurrencyMgr.h"
#include "economy/FactoryMgr.h"
#include "economy/OfflineMgr.h"
#include "framework/CoDelegator.h"
#include "framework/InstantiateMgr.h"
#include "framework/ObjectPool.h"
#include "framework/Send.h"
#include "framework/SettingsMgr.h"
#include "framework/SoundCues.h"
#include "framework/SoundMgr.h"
#include "framework/StatsMgr.h"
#include "framework/TimeMgr.h"
#include "framework/Util.h"
#include "game/BattleMgr.h"
#include "game/GameStateMgr.h"
#include "game/UiProbes.h"
#include "progression/AchievementMgr.h"
#include "progression/BoostMgr.h"
#include "progression/CEOMgr.h"
#include "progression/MissionMgr.h"
#include "progression/RateMgr.h"
#include "progression/ShopMgr.h"
#include "progression/SpinMgr.h"
#include "progression/TipMgr.h"
#include "progression/UpgradeMgr.h"
#include "refdata/LanguageMgr.h"
#include "refdata/RefDataMgr.h"
#include "refdata/RefLanguage.h"
#include "scene/CameraViewMgr.h"
#include "scene/FactoryViewMgr.h"
#include "scene/FloorPosInfo.h"
#include "ui/LangProxy.h"
#include "ui/LoadingWindow.h"
#include "ui/economy/EconomyWindowHooks.h"

void Launch::Awake() {
    engine::Log::Info(" Launch Awake Begin......");
    engine::Log::Info(" Factory Version:" + std::string(Version));
    // Numbers are written and read with a point and no grouping whatever the device's language.
    std::locale::global(std::locale::classic());
    std::setlocale(LC_ALL, "C");
    Util::AddMissingComponent<CoDelegator>(&gameObject());
    Util::AddMissingComponent<SoundMgr>(&gameObject());
    engine::Engine::Current().device().SetSleepTimeout(-1);
    gameObject().DontDestroyOnLoad();
    RegisterUiProbes();
    // Every text of every template goes through the language table as it is made.
    engine::Engine::Current().templates().SetBuiltHook(&LangProxy::AttachAll);
    InstallEconomyWindows();
    OrvoGames::AdManager::Instance();  // ads start loading with the game
}

void Launch::Start() {
    CoDelegator::StartCoroutine(InitClient(), "InitClient");
}

engine::Routine Launch::InitClient() {
    RefDataMgr::Instance().InitBasic();
    // The texts first, so the loading screen already speaks the player's language.
    RefDataMgr::LoadGeneric(RefLanguage::cacheMap);
    LanguageMgr::Instance().Init();
    // The bar follows the tables as they load.
    LoadingWindow::SetProgressProvider([] {
        return static_cast<float>(RefDataMgr::Instance().loadedTables()) /
               static_cast<float>(RefDataMgr::tableCount);
    });
    GameStateMgr::Instance().SwitchState(GameState::Loading);
    // The reference tables load here, one per frame, before any manager starts.
    co_await CoDelegator::StartCoroutine(RefDataMgr::Instance().Init(), "RefDataMgr.Init");
    InitLogic();
}

const std::vector<Launch::InitStep>& Launch::InitOrder() {
    // Managers read in Init what the managers before them built; views come after every model.
    static const std::vector<InitStep> order = {
        {"SettingsMgr", [] { SettingsMgr::Instance().Init(); }},
        {"ObjectPool", [] { ObjectPool::Instance().Init(); }},
        {"InstantiateMgr", [] { InstantiateMgr::Instance().Init(); }},
        {"BattleMgr", [] { BattleMgr::Instance().Init(); }},
        {"CurrencyMgr", [] { CurrencyMgr::Instance().Init(); }},
        // The statistics count what the models announce from here on (nothing is sent while they start).
        {"StatsMgr", [] { StatsMgr::Instance().Init(); }},
        {"SoundCues", [] { SoundCues::Instance().Init(); }},
        {"MissionMgr", [] { MissionMgr::Instance().Init(); }},
        {"CEOMgr", [] { CEOMgr::Instance().Init(); }},
        {"UpgradeMgr", [] { UpgradeMgr::Instance().Init(); }},
        {"AchievementMgr", [] { AchievementMgr::Instance().Init(); }},
        {"BoostMgr", [] { BoostMgr::Instance().Init(); }},
        {"ShopMgr", [] { ShopMgr::Instance().Init(); }},
        {"SpinMgr", [] { SpinMgr::Instance().Init(); }},
        {"SettingsMgr", [] { SettingsMgr::Instance().Init(); }},
        {"OfflineMgr", [] { OfflineMgr::Instance().Init(); }},
        {"FactoryMgr", [] { FactoryMgr::Instance().Init(); }},
        // Missions start before the factories' income is known; the slots that stayed empty then.
        {"MissionMgr.FillEmptySlots", [] { MissionMgr::Instance().FillEmptySlots(); }},
        {"FloorPosInfo", [] { FloorPosInfo::Instance().Init(); }},
        {"RateMgr", [] { RateMgr::Instance().Init(); }},
        {"TimeMgr", [] { TimeMgr::Instance().Init(); }},
        {"TipMgr", [] { TipMgr::Instance().Init(); }},
    };
    return order;
}

void Launch::InitLogic() {
    for (const auto& step : InitOrder()) step.init();
    InitView();
    initialized_ = true;
    GameStateMgr::Instance().SwitchState(GameState::Main);
}

void Launch::InitView() {
    // Before the camera: it builds the factory scene the camera looks at.
    FactoryViewMgr::Instance().Init();
    CameraViewMgr::Instance().Init();
}

void Launch::Update() {
    // The play-time clock runs from the first frame, also while loading.
    TimeMgr::Instance().Update();
    StatsMgr::Instance().Update(engine::Engine::Current().time().unscaledDeltaTime());
    if (BattleMgr::Instance().state != BattleState::Game) return;
    ++simulationFrames_;
    if (!engine::Engine::Current().hasFocus()) {
        ranWhileAway_ = true;
        OfflineMgr::Instance().StayPresent();
    }
    saveNotice_.Update();
    FactoryMgr::Instance().Update();
    BoostMgr::Instance().Update();
    TipMgr::Instance().Update();
    UpdateView();
}

void Launch::UpdateView() {
    FactoryViewMgr::Instance().Update();
    CameraViewMgr::Instance().Update();
}

void Launch::SaveData() {
    Send::SendMsg(SendType::SaveGame);
}

void Launch::OnApplicationFocus(bool focus) {
    if (focus) {
        // A game that kept running in the background earned the time itself; one that stopped
        // running before the return is paid from the moment it stopped.
        bool simulated = ranWhileAway_ && engine::Engine::Current().runInBackground();
        ranWhileAway_ = false;
        if (simulated)
            OfflineMgr::Instance().StayPresent();
        else
            OfflineMgr::Instance().OnPause(false);
        return;
    }
    ranWhileAway_ = false;
    OfflineMgr::Instance().OnPause(true);
    SaveData();
}

void Launch::OnApplicationQuit() {
    // Closed while away and stopped: the departure stamped when focus went stays, so the next
    // start pays the whole absence.
    auto& eng = engine::Engine::Current();
    if (!eng.suspended()) OfflineMgr::Instance().OnPause(true);
    SaveData();
}
