#pragma once

#include <tsl/ordered_map.h>

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "economy/FactoryInfo.h"
#include "framework/Send.h"
#include "framework/Singleton.h"

class RefMap;
class RefWorld;

// Every factory of the game, the world and factory on screen, the per-frame simulation of that
// factory, the speed boost and auto-collect timers, and the total income per second.
class FactoryMgr : public Singleton<FactoryMgr> {
public:
    static constexpr std::string_view CURRENT_FACTORY_ID_KEY = "CURRENT_FACTORY_ID_KEY";
    static constexpr std::string_view CUR_WORLD_ID_KEY = "CUR_WORLD_ID_KEY";
    static constexpr float MAX_BOOST_TIME = 300.0f;
    static constexpr float MAX_COLLEC_TIME = 600.0f;
    // Seconds added for one unit of research profit, for both the boost and auto-collect.
    static constexpr float profitTime = 60.0f;

    void Init();
    void InitMsg();
    void Clear();
    void ClearMsg();
    void Update();

    int CurFactoryID() const { return m_curFactoryID; }
    // Saves and sends FactoryChange.
    void SetCurFactoryID(int value);
    int CurWorldID() const { return m_curWorldID; }
    // Saves; no message.
    void SetCurWorldID(int value);
    // The current world's row; nothing when the saved world has none.
    const ::RefWorld* RefWorld() const { return m_refWorld; }
    const tsl::ordered_map<int, std::unique_ptr<FactoryInfo>>& FactoryDic() const { return factoryDic; }

    // Queries.
    FactoryInfo* GetFacotryInfoFromID(int factoryID) const;
    FactoryInfo* GetCurrentFactory() const { return GetFacotryInfoFromID(m_curFactoryID); }
    bool IsCurrntChooseFactory(int factoryID) const { return m_curFactoryID == factoryID; }
    int GetWorldID(int factoryID) const;
    const RefMap* GetMapFromID(int id) const;
    const RefMap* GetCurrentMap() const { return GetMapFromID(m_curFactoryID); }
    int GetNextFactoryID(bool isNext) const;
    FactoryInfo* GetNextFactory(bool isNext) const { return GetFacotryInfoFromID(GetNextFactoryID(isNext)); }
    int GetUnlcokFloorCount() const;
    float GetBoostSpeedMul() const { return BoostOpen ? BoostMul : 1.0f; }
    int GetCollectTime() const;
    int GetBoostTime() const;
    // How long a speed boost and an auto-collect last, research included (seconds).
    float BoostDuration() const;
    float CollectDuration() const;
    int GetPointCount() const;
    bool IsFactoryInfoComplete(int index) const;
    int GetPortalID() const;
    bool HasIncome() const { return FactorysPerSecondIncome > 0; }
    bool IsShowNextWorld() const { return GetNextFactoryID(true) != 0; }
    bool IsShowPreWorld() const { return GetNextFactoryID(false) > 0 || InPortal; }
    bool IShowPortalworld() const;
    bool IsCanPortal() const { return m_refWorld && m_curWorldID < maxWorldID; }
    bool IsLastFloorCanUnlock() const;

    // Commands.
    void RefreshTotalPerSecondIncome();
    void RefreshProfit();
    // Every factory's income per second and the total, after the floors' gains changed.
    void RefreshIncomeAfterGainChange();
    void EnterNextWorld();
    void UnlockAll();
    void TotalCollect();

    // Bus handlers.
    void OnSaveGame(const Payload& objs);
    void OnOpenBoost(const Payload& objs);
    void OnCEOUpgrade(const Payload& objs);
    void OnUpgradeRefresh(const Payload& objs);
    void OnOfflineTimeGain(const Payload& objs);
    void OnOpenAutoCollect(const Payload& objs);
    void OnTrySetTotalSecondIncome(const Payload& objs);
    void OnAchievementProfitChange(const Payload& objs);

    bool InPortal = false;
    float BoostMul = 3.0f;
    bool BoostOpen = false;
    bool AutoCollect = false;
    double FactorysPerSecondIncome = 0;
    float collectTime = 0;
    // Value of collectTime at the last collection; the next comes once offsetCollectTime more
    // seconds have passed.
    float lastCollectTime = 0;
    float offsetCollectTime = 1.0f;
    float boostTime = 0;
    // Filled by Init and compared with the current world to tell whether another follows.
    int maxWorldID = 0;

private:
    void InitRefWorld();
    void CheckCurFactory();
    void InitDic();
    void UpdateInfo();
    void UpdateBoost(float dt);
    void UpdateAutoCollect(float dt);
    void AddHooks();
    void AddProbes();
    const FloorInfo* FindFloor(int floorID) const;

    // The factory UpdateInfo ticks, found again when the current id moves or the factories are made.
    FactoryInfo* shownFactory_ = nullptr;
    int shownFactoryID_ = 0;
    int m_curFactoryID = 1;
    int m_curWorldID = 100;
    const ::RefWorld* m_refWorld = nullptr;
    tsl::ordered_map<int, std::unique_ptr<FactoryInfo>> factoryDic;
    std::vector<Send::Subscription> subs_;
};
