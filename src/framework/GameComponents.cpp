/*
 * Fills the component registry in one straight pass: the engine's scene components, the start-up
 * objects, the engine's UI components, then the game's own proxies and windows. Nothing here
 * discovers types by itself, so a new component class needs its own line.
 */
#include "framework/GameComponents.h"

#include "ads/AdManager.h"
#include "framework/CoDelegator.h"
#include "framework/Launch.h"
#include "framework/SoundMgr.h"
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
#include "ui/MainWindow.h"
#include "ui/MsgTipWindow.h"
#include "ui/OrvoGraphicRaycaster.h"
#include "ui/TopDataWindow.h"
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
#include "ui/progression/CEOUpgradeWindow.h"
#include "ui/progression/TipGiftWindow.h"
#include "ui/progression/TipGuideWindow.h"

void RegisterGameComponents(engine::ComponentRegistry& registry) {
    engine::RegisterSceneComponents(registry);
    // Launch puts a CoDelegator on its own object in Awake, and its Start then runs InitClient
    // through that delegator.
    registry.Register<Launch>();
    registry.Register<CoDelegator>();
    registry.Register<SoundMgr>();
    engine::RegisterUiComponents(registry);
    registry.Register<UIRootTwoD>();
    registry.Register<WindowInfo>();
    registry.Register<OrvoGraphicRaycaster>();
    registry.Register<AnimText>();
    registry.Register<LangProxy>();
    // Its progress comes from the provider that Launch::InitClient sets: 0 until the managers are
    // initialised, then 1.
    registry.Register<LoadingWindow>();
    registry.Register<MainWindow>();
    registry.Register<TopDataWindow>();
    registry.Register<MsgTipWindow>();
    // Launch::Awake asks for this instance early, so that ads load alongside the game.
    registry.Register<OrvoGames::AdManager>();
    registry.Register<FxEarnProxy>();
    registry.Register<FxCoinProxy>();
    registry.Register<AnimationEvent>();
    // AnimationEvent takes a second step: besides the type itself, its static method receives the
    // registry to add to it.
    AnimationEvent::RegisterEvents(registry);
    registry.Register<TriggerProxy>();
    registry.Register<RotateProxy>();
    // Scene views.
    // HUD.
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
    // Shop and wheel windows.
}
