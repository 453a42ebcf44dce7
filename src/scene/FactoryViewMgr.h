#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Send.h"
#include "framework/Singleton.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class FactoryInfo;
class FactoryView;
class ProductInfo;

// Owner of the factories' 3D scene: builds the view of the factory on screen and keeps one view
// per factory for reuse, slides views when the player moves to the previous or next factory,
// toggles the portal of the next world, and turns model announcements into view calls.
class FactoryViewMgr : public Singleton<FactoryViewMgr> {
public:
    static constexpr float FLOOR_HEIGHT = -6.0f;
    static constexpr std::string_view DEFAULT_FACTORY = "Factory_1_1";
    // The stage (camera, light, ground) the factories stand on, made when the scene has no camera.
    static constexpr std::string_view STAGE = "Prefab/Scene/Stage";
    // Children a factory template must have.
    static constexpr std::string_view kRequiredChildren[] = {"Floors", "FX", "FactoryUI", "Victim"};

    FactoryViewMgr();
    ~FactoryViewMgr();

    void Init();
    void Clear();
    void Update();
    void InitMsg();
    void ClearMsg();

    void StartAttack(engine::Transform* floor, bool attack);
    ::FactoryView* CreateView(::FactoryInfo* factoryInfo, int factoryID, bool isShowAnim, bool isRight,
                              std::function<void()> action);
    void InitFactory();
    void NextFactor(bool isNext);
    void SetPortal(const std::string& nameKey);
    void ShowPortal();
    void RefreshUI();
    void MoveComplete(int FloorID, const std::string& ProductSID, ProductInfo* productInfo);
    void GetFX(const Payload& o);

    std::map<std::string, engine::Transform*> portalDic;
    std::map<int, std::unique_ptr<::FactoryView>> factoryViewDic;
    ::FactoryView* currentFactoryView = nullptr;
    ::FactoryInfo* lastFactoryInfo = nullptr;
    bool inChange = false;

private:
    // A factory object from its template, or from the default one when the template is missing
    // or lacks a child the view needs (logged once per template).
    engine::GameObject* MakeFactoryObject(const std::string& templateName);
    void HidePortal();
    void AddProbes();

    // Templates found wanting: reported once, then the default is used straight away.
    std::set<std::string> brokenTemplates_;

    void OnHidePortal(const Payload&);
    void OnPreFactory(const Payload&);
    void OnShowPortal(const Payload&);
    void OnGoldChange(const Payload&);
    void OnWorldChange(const Payload&);
    void OnFloorUnlock(const Payload&);
    void OnNextFactory(const Payload&);
    void OnShowNewFloor(const Payload&);
    void OnFloorUpgrade(const Payload&);
    void OnUnlockAllView(const Payload&);
    void OnDiamondChange(const Payload&);
    void OnLangChange(const Payload&);
    void OnFloorEarnCoin(const Payload&);
    void OnFactoryChange(const Payload&);
    void OnSpeedBoostOpen(const Payload&);
    void OnRefreshFloorView(const Payload&);
    void OnFactoryCoinChange(const Payload&);
    void OnProductInfoChange(const Payload&);
    void OnUnlockFloorSuccess(const Payload&);
    void OnProductMoveComplete(const Payload&);
    void OnFloorPrestigeUpgrade(const Payload&);
    void OnCheckUnlockTimeChange(const Payload&);
    void OnGetFX(const Payload&);
    std::vector<Send::Subscription> subs_;
};
