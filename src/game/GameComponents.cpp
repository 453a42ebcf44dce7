/*
 * Fills the component registry with the engine's and the game's component types. The base services
 * are connected first, then the engine's scene and UI sets go in, mixed with the game's own types,
 * and the windows and views follow. The registry belongs to the caller and is only filled here; no
 * component is created by these Register calls themselves.
 */
#include "game/GameComponents.h"

#include "ads/AdManager.h"
#include "framework/CoDelegator.h"
#include "framework/SoundMgr.h"
#include "game/BaseConnections.h"
#include "game/Launch.h"
#include "hud/MainWindow.h"
#include "hud/TopDataWindow.h"
#include "hud/UiCoinBurst.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneComponents.h"
#include "platform/ui/UiComponents.h"
#include "scene/AnimationEvent.h"
#include "scene/FxCoinProxy.h"
#include "scene/FxEarnProxy.h"
#include "scene/RotateProxy.h"
#include "scene/TriggerProxy.h"
#include "ui/AnimText.h"
#include "ui/LangProxy.h"
#include "ui/LoadingWindow.h"
#include "ui/ModelWindowHooks.h"
#include "ui/MsgTipWindow.h"
#include "ui/OrvoGraphicRaycaster.h"
#include "ui/UIRootTwoD.h"
#include "ui/WindowInfo.h"
#include "ui/economy/FlyRewardWindow.h"
#include "ui/economy/GoldItemWindow.h"
#include "ui/economy/NewFloorWindow.h"
#include "ui/economy/NewWorldWindow.h"
#include "ui/economy/OfflineWindow.h"
#include "ui/economy/ResetFloorWindow.h"
#include "ui/economy/UpgradeView.h"
#include "ui/economy/UpgradeWindow.h"
#include "ui/progression/AchievementView.h"
#include "ui/progression/AchievementWindow.h"
#include "ui/progression/CEOUpgradeWindow.h"
#include "ui/progression/CEOWindow.h"
#include "ui/progression/MissionWindow.h"
#include "ui/progression/RateWindow.h"
#include "ui/progression/TipGiftWindow.h"
#include "ui/progression/TipGuideWindow.h"
#include "ui/settings/SettingsWindow.h"
#include "ui/shop/ShopWindow.h"
#include "ui/shop/SpinWindow.h"

void RegisterGameComponents(engine::ComponentRegistry& registry) {
    // The components show texts and amounts through the base services.
    ConnectBaseHooks();
    engine::RegisterSceneComponents(registry);
    // Launch is the component that starts the game: its Awake adds the two types registered next,
    // CoDelegator and SoundMgr, to its own object if they are missing.
    registry.Register<Launch>();
    registry.Register<CoDelegator>();
    registry.Register<SoundMgr>();
    engine::RegisterUiComponents(registry);
    registry.Register<UIRootTwoD>();
    InstallModelWindows();
    registry.Register<WindowInfo>();
    registry.Register<OrvoGraphicRaycaster>();
    registry.Register<AnimText>();
    // Launch::Awake sets LangProxy::AttachAll as the hook for built templates, so this type comes
    // into use without a template having to name it.
    registry.Register<LangProxy>();
    // GameStateMgr opens this window in the Loading state, while the reference tables are still
    // being read; MainWindow and TopDataWindow follow in the Main state.
    registry.Register<LoadingWindow>();
    registry.Register<MainWindow>();
    registry.Register<TopDataWindow>();
    registry.Register<MsgTipWindow>();
    // Launch::Awake asks for this type's Instance, which is before Launch::Start leads to the
    // loading window.
    registry.Register<OrvoGames::AdManager>();
    registry.Register<FxEarnProxy>();
    registry.Register<FxCoinProxy>();
    registry.Register<AnimationEvent>();
    // AnimationEvent takes the registry a second time, in a step of its own, once its type has
    // been registered.
    AnimationEvent::RegisterEvents(registry);
    registry.Register<TriggerProxy>();
    registry.Register<RotateProxy>();
    // Scene views.
    // HUD.
    registry.Register<UiCoinBurst>();
    // Economy windows.
    registry.Register<NewFloorWindow>();
    registry.Register<FlyRewardWindow>();
    registry.Register<GoldItemWindow>();
    registry.Register<ResetFloorWindow>();
    registry.Register<OfflineWindow>();
    registry.Register<NewWorldWindow>();
    registry.Register<UpgradeWindow>();
    registry.Register<UpgradeView>();
    // Progression windows.
    registry.Register<CEOUpgradeWindow>();
    registry.Register<TipGiftWindow>();
    registry.Register<TipGuideWindow>();
    registry.Register<MissionWindow>();
    registry.Register<AchievementWindow>();
    registry.Register<AchievementView>();
    registry.Register<CEOWindow>();
    registry.Register<RateWindow>();
    // Shop and wheel windows.
    // Settings.
    registry.Register<SettingsWindow>();
    registry.Register<ShopWindow>();
    registry.Register<SpinWindow>();
}
