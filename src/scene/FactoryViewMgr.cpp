/*
 * Decides which factory view is current and routes bus messages to it. Init builds the first view
 * and then subscribes; after that, messages arrive at the On... handlers, which mostly forward to
 * currentFactoryView and do nothing while it is null. The current view changes in two ways:
 * InitFactory jumps to the factory the model names, and NextFactor slides to a neighbour. Both go
 * through CreateView, which reuses a cached view or makes one. lastFactoryInfo keeps a repeated
 * announcement from refilling the same factory, and inChange blocks a second step while a slide is
 * running.
 */
#include "scene/FactoryViewMgr.h"

#include <fmt/format.h>

#include "economy/FactoryInfo.h"
#include "economy/FactoryMgr.h"
#include "framework/ObjectPool.h"
#include "framework/Probes.h"
#include "platform/Engine.h"
#include "platform/log/Log.h"
#include "platform/render3d/Camera.h"
#include "platform/scene/GameObject.h"
#include "refdata/RefMap.h"
#include "scene/CameraViewMgr.h"
#include "scene/FactoryView.h"
#include "scene/FloorView.h"
#include "ui/WindowMgr.h"
#include "ui/economy/NewFloorWindow.h"
#include "victims/VictimView.h"

namespace {
constexpr std::string_view kFactoryFolder = "Factory";
constexpr std::string_view kPortalFolder = "Portal";
}  // namespace

FactoryViewMgr::FactoryViewMgr() = default;

// Defaulted in this file because factoryViewDic destroys FactoryView objects, which needs the
// complete type.
FactoryViewMgr::~FactoryViewMgr() = default;

void FactoryViewMgr::Init() {
    // The factories stand on a stage of their own unless the scene already brings a camera.
    if (!engine::Camera::main())
        if (!engine::Engine::Current().templates().Instantiate(STAGE))
            engine::Log::Error("FactoryViewMgr: stage template " + std::string(STAGE) + " is missing");
    // The first view is built before the subscriptions exist, so messages sent while it is being
    // filled do not reach these handlers.
    InitFactory();
    InitMsg();
    AddProbes();
}

void FactoryViewMgr::Clear() {
    // Only the subscriptions go; the cached views and portals stay.
    ClearMsg();
}

void FactoryViewMgr::Update() {
    if (currentFactoryView) currentFactoryView->Update();
}

// Pairs each SendType with its handler. A new message needs a row here and a handler declared in
// the header; two messages may share one, as NotationChange does with OnRefreshFloorView.
#define FT_VIEW_HANDLERS(X)                           \
    X(HidePortal, OnHidePortal)                       \
    X(PreFactory, OnPreFactory)                       \
    X(ShowPortal, OnShowPortal)                       \
    X(GoldChange, OnGoldChange)                       \
    X(WorldChange, OnWorldChange)                     \
    X(FloorUnlock, OnFloorUnlock)                     \
    X(NextFactory, OnNextFactory)                     \
    X(ShowNewFloor, OnShowNewFloor)                   \
    X(FloorUpgrade, OnFloorUpgrade)                   \
    X(UnlockAllView, OnUnlockAllView)                 \
    X(DiamondChange, OnDiamondChange)                 \
    X(FloorEarnCoin, OnFloorEarnCoin)                 \
    X(FactoryChange, OnFactoryChange)                 \
    X(SpeedBoostOpen, OnSpeedBoostOpen)               \
    X(RefreshFloorView, OnRefreshFloorView)           \
    X(FactoryCoinChange, OnFactoryCoinChange)         \
    X(ProductInfoChange, OnProductInfoChange)         \
    X(UnlockFloorSuccess, OnUnlockFloorSuccess)       \
    X(ProductMoveComplete, OnProductMoveComplete)     \
    X(FloorPrestigeUpgrade, OnFloorPrestigeUpgrade)   \
    X(CheckUnlockTimeChange, OnCheckUnlockTimeChange) \
    X(NotationChange, OnRefreshFloorView)             \
    X(GetFX, OnGetFX)                                 \
    X(LangChange, OnLangChange)

// Appends to subs_, so a second call without ClearMsg in between would add a second set of
// subscriptions.
void FactoryViewMgr::InitMsg() {
#define FT_SUBSCRIBE(kind, handler) \
    subs_.push_back(Send::Subscribe(SendType::kind, BroadcastCallBack::Of<&FactoryViewMgr::handler>(this)));
    FT_VIEW_HANDLERS(FT_SUBSCRIBE)
#undef FT_SUBSCRIBE
}

void FactoryViewMgr::ClearMsg() {
    subs_.clear();
}
#undef FT_VIEW_HANDLERS

void FactoryViewMgr::StartAttack(engine::Transform* floor, bool attack) {
    if (currentFactoryView) currentFactoryView->StartAttack(floor, attack);
}

// Tries the named template and falls back by calling itself once with the default. If a template
// lacks its "FX" child, it is marked broken, its object is destroyed and Factory_1_1 is tried; if
// that fails too, the result is null. Later calls for a broken name skip straight to the fallback.
engine::GameObject* FactoryViewMgr::MakeFactoryObject(const std::string& templateName) {
    auto& pool = ObjectPool::Instance();
    if (!brokenTemplates_.contains(templateName)) {
        engine::GameObject* go = pool.Get(kFactoryFolder, templateName, false);
        if (!go) {
            brokenTemplates_.insert(templateName);
        } else {
            std::string_view missing;
            for (std::string_view child : kRequiredChildren)
                if (!go->Find(child)) {
                    missing = child;
                    break;
                }
            if (missing.empty()) return go;
            engine::Log::Error(fmt::format("Factory template {}/{} has no child \"{}\"; showing {} instead",
                                           kFactoryFolder, templateName, missing, DEFAULT_FACTORY));
            brokenTemplates_.insert(templateName);
            // Destroyed, not recycled, so that the pool cannot hand out the incomplete object
            // again.
            engine::GameObject::Destroy(go);
        }
    }
    // Ends the recursion: the default has no further fallback.
    if (templateName == DEFAULT_FACTORY) return nullptr;
    return MakeFactoryObject(std::string(DEFAULT_FACTORY));
}

::FactoryView* FactoryViewMgr::CreateView(::FactoryInfo* factoryInfo, int factoryID, bool isShowAnim,
                                          bool isRight, std::function<void()> action) {
    // Null means either that this model was the last one requested or that no object could be
    // made; both callers then leave currentFactoryView as it was. The test compares pointers while
    // the cache is keyed by FactoryID, so a new FactoryInfo object with a known ID refills the
    // existing view.
    if (factoryInfo == lastFactoryInfo) return nullptr;
    lastFactoryInfo = factoryInfo;
    const RefMap* map = FactoryMgr::Instance().GetMapFromID(factoryID);
    ::FactoryView* view = nullptr;
    if (auto it = factoryViewDic.find(factoryInfo->FactoryID); it != factoryViewDic.end()) {
        view = it->second.get();
    } else {
        // A factory without a map entry, or with an empty MapName, uses the default template.
        std::string name = map && !map->MapName.empty() ? map->MapName : std::string(DEFAULT_FACTORY);
        engine::GameObject* go = MakeFactoryObject(name);
        if (!go) {
            engine::Log::Error("FactoryViewMgr: no factory template to show factory " +
                               std::to_string(factoryInfo->FactoryID));
            return nullptr;
        }
        auto made = std::make_unique<::FactoryView>(go);
        // Taken before the move into the map, which leaves made empty.
        view = made.get();
        factoryViewDic.emplace(factoryInfo->FactoryID, std::move(made));
    }
    view->SetData(factoryInfo, isShowAnim, isRight, std::move(action));
    return view;
}

void FactoryViewMgr::InitFactory() {
    auto& factories = FactoryMgr::Instance();
    int id = factories.CurFactoryID();
    ::FactoryInfo* model = factories.GetFacotryInfoFromID(id);
    if (!model) return;
    ::FactoryView* previous = currentFactoryView;
    ::FactoryView* view = CreateView(model, id, false, false, nullptr);
    // The usual way out when FactoryChange arrives for the factory already on screen, as when a
    // portal opens or closes.
    if (!view) return;
    // A factory change that did not come through a slide must not leave the old factory standing.
    if (previous && previous != view && previous->State == ItemState::InUse)
        previous->HideFactoryView(false, false);
    currentFactoryView = view;
}

// Steps to a neighbouring factory. With isNext true, the old view slides from 0 to x = -25 while
// the new one comes from 25 to 0; with false, both directions are mirrored.
void FactoryViewMgr::NextFactor(bool isNext) {
    if (inChange) return;
    auto& factories = FactoryMgr::Instance();
    // From the portal, a step in either direction only closes it and returns to the factory behind
    // it.
    if (factories.InPortal) {
        HidePortal();
        return;
    }
    int id = factories.GetNextFactoryID(isNext);
    ::FactoryInfo* info = factories.GetFacotryInfoFromID(id);
    if (!info || info->FactoryID == 0) return;
    // Set before the slide starts and cleared by the callback that the new view runs when it
    // arrives.
    inChange = true;
    if (currentFactoryView) currentFactoryView->HideFactoryView(true, isNext);
    ::FactoryView* view = CreateView(info, info->FactoryID, true, isNext, [this] { inChange = false; });
    // No view means no slide whose end could clear the flag, so it is cleared by hand.
    if (!view) {
        inChange = false;
        return;
    }
    currentFactoryView = view;
    // Done last: an InitFactory that runs from here on finds this model in lastFactoryInfo and
    // leaves the slide alone.
    factories.SetCurFactoryID(info->FactoryID);
}

// Leaves at most one portal active. A portal is made on first use and kept in portalDic; an empty
// key, or one the pool has no object for, matches no entry and so hides them all.
void FactoryViewMgr::SetPortal(const std::string& nameKey) {
    if (!nameKey.empty() && !portalDic.contains(nameKey)) {
        if (engine::GameObject* go = ObjectPool::Instance().Get(kPortalFolder, nameKey, false))
            portalDic[nameKey] = &go->transform();
    }
    for (auto& [key, trans] : portalDic) trans->gameObject().SetActive(key == nameKey);
}

void FactoryViewMgr::ShowPortal() {
    auto& factories = FactoryMgr::Instance();
    // Set before FactoryChange goes out, so that receivers already read the new state.
    factories.InPortal = true;
    CameraViewMgr::Instance().ShowCamera(false);
    SetPortal(fmt::format("Portal_{}", factories.GetPortalID()));
    Send::SendMsg(SendType::FactoryChange);
    WindowMgr::Instance().OpenWindow("NewWorldWindow");
}

void FactoryViewMgr::HidePortal() {
    auto& factories = FactoryMgr::Instance();
    if (!factories.InPortal) return;
    // Cleared before the messages and the window call, so a HidePortal set off by any of them
    // returns at once.
    factories.InPortal = false;
    SetPortal({});
    CameraViewMgr::Instance().ShowCamera(true);
    Send::SendMsg(SendType::FactoryChange);
    WindowMgr::Instance().CloseWindow("NewWorldWindow");
}

void FactoryViewMgr::RefreshUI() {
    if (currentFactoryView) currentFactoryView->RefreshUI();
}

void FactoryViewMgr::MoveComplete(int FloorID, const std::string& /*ProductSID*/, ProductInfo* productInfo) {
    if (!currentFactoryView) {
        engine::Log::Error("current Factory View is null!");
        return;
    }
    // A product may finish on a floor without a view; the event is then dropped silently.
    if (::FloorView* floor = currentFactoryView->GetFloorViewWithID(FloorID))
        floor->ProductComplete(productInfo);
}

void FactoryViewMgr::GetFX(const Payload& o) {
    // Payload slot 0 is the effect type and slot 1 the transform to place it at, which may be
    // null.
    if (currentFactoryView) currentFactoryView->GetFX(Arg<::FXType>(o, 0), Arg<engine::Transform*>(o, 1));
}

// ---- bus handlers --------------------------------------------------------------------------

void FactoryViewMgr::OnHidePortal(const Payload&) {
    HidePortal();
}
void FactoryViewMgr::OnPreFactory(const Payload&) {
    NextFactor(false);
}
void FactoryViewMgr::OnShowPortal(const Payload&) {
    ShowPortal();
}
void FactoryViewMgr::OnGoldChange(const Payload&) {
    RefreshUI();
}

void FactoryViewMgr::OnWorldChange(const Payload&) {
    SetPortal({});
    // Clearing kills running slides and sets State to None, so InitFactory does not hide the
    // previous view a second time. The views stay cached for reuse.
    for (auto& [id, view] : factoryViewDic) view->ClearData();
    // A slide cut short by the clearing never reports its end.
    inChange = false;
    InitFactory();
}

void FactoryViewMgr::OnFloorUnlock(const Payload&) {
    // Floors that already have a view are skipped, so only the newly unlocked ones are added.
    if (currentFactoryView) currentFactoryView->CreateFloorView();
}

void FactoryViewMgr::OnNextFactory(const Payload&) {
    NextFactor(true);
}

void FactoryViewMgr::OnShowNewFloor(const Payload& o) {
    auto* floorInfo = Arg<::FloorInfo*>(o, 0);
    WindowMgr::Instance().OpenWindow<NewFloorWindow>();
    // The window is fetched after opening, and filled only if an instance exists by then.
    if (auto* window = NewFloorWindow::Instance()) window->SetData(floorInfo);
}

void FactoryViewMgr::OnFloorUpgrade(const Payload&) {
    if (currentFactoryView) currentFactoryView->RefreshFloor();
}

void FactoryViewMgr::OnUnlockAllView(const Payload&) {
    if (!currentFactoryView) return;
    // Must come before RefreshFloor, which reaches only floors that have a view.
    currentFactoryView->CreateFloorView();
    currentFactoryView->RefreshFloor();
}

void FactoryViewMgr::OnDiamondChange(const Payload&) {
    RefreshUI();
}

// The panels' texts made in code ("Free", "Max") in the new language.
void FactoryViewMgr::OnLangChange(const Payload&) {
    RefreshUI();
}

void FactoryViewMgr::OnFloorEarnCoin(const Payload& o) {
    if (!currentFactoryView) return;
    if (::FloorView* floor = currentFactoryView->GetFloorViewWithID(Arg<int>(o, 0)))
        floor->ShowEarn(Arg<double>(o, 1));
}

void FactoryViewMgr::OnFactoryChange(const Payload&) {
    InitFactory();
}

void FactoryViewMgr::OnSpeedBoostOpen(const Payload&) {
    if (currentFactoryView) currentFactoryView->RefreshSpeed();
}

void FactoryViewMgr::OnRefreshFloorView(const Payload&) {
    RefreshUI();
}
void FactoryViewMgr::OnFactoryCoinChange(const Payload&) {}

void FactoryViewMgr::OnProductInfoChange(const Payload& o) {
    if (!currentFactoryView) return;
    if (::FloorView* floor = currentFactoryView->GetFloorViewWithID(Arg<int>(o, 0)))
        floor->RefreshProductView();
}

void FactoryViewMgr::OnUnlockFloorSuccess(const Payload&) {}

void FactoryViewMgr::OnProductMoveComplete(const Payload& o) {
    // The sender must pack an int, a std::string and a ProductInfo pointer in this order, since
    // each slot is read by type.
    MoveComplete(Arg<int>(o, 0), Arg<std::string>(o, 1), Arg<ProductInfo*>(o, 2));
}

void FactoryViewMgr::OnFloorPrestigeUpgrade(const Payload&) {
    if (currentFactoryView) currentFactoryView->RefreshFloor();
}

void FactoryViewMgr::OnCheckUnlockTimeChange(const Payload&) {
    if (currentFactoryView) currentFactoryView->RefreshUnlock();
}

void FactoryViewMgr::OnGetFX(const Payload& o) {
    GetFX(o);
}

// ---- probes ----------------------------------------------------------------------------------

void FactoryViewMgr::AddProbes() {
    // The probes read live state each time they are asked, and all but view.portal capture this,
    // so the manager has to outlive their use.
    auto& probes = Probes::Instance();
    probes.Add("view.factory", [this] {
        return currentFactoryView && currentFactoryView->FactoryInfo
                   ? nlohmann::json(currentFactoryView->FactoryInfo->FactoryID)
                   : nlohmann::json(nullptr);
    });
    probes.Add("view.sliding", [this] { return nlohmann::json(inChange); });
    probes.Add("view.cached", [this] {
        nlohmann::json ids = nlohmann::json::array();
        // Lists the factories with a view, hidden ones included, in ascending ID order because the
        // map is sorted.
        for (const auto& [id, view] : factoryViewDic) ids.push_back(id);
        return ids;
    });
    probes.Add("view.floors", [this] {
        nlohmann::json ids = nlohmann::json::array();
        if (currentFactoryView)
            for (const auto& [id, view] : currentFactoryView->floorViewDic) ids.push_back(id);
        return ids;
    });
    probes.Add("view.portal", [] { return nlohmann::json(FactoryMgr::Instance().InPortal); });
    // Victims on the current factory's line.
    probes.Add("view.victims", [this] {
        return currentFactoryView && currentFactoryView->victimView
                   ? nlohmann::json(currentFactoryView->victimView->vicList.size())
                   : nlohmann::json(0);
    });
}
