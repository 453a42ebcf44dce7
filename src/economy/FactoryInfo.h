#pragma once

#include <tsl/ordered_map.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "economy/FloorInfo.h"
#include "economy/ProductInfo.h"
#include "economy/VictimInfo.h"

class RefFloor;

// One factory: its floors in table order, the coin store of uncollected cash, the income per
// second of its open floors, its product pool and its victim line.
class FactoryInfo {
public:
    static constexpr std::string_view FACTORY_COIN_KEY = "FACTORY_COIN_KEY";
    static constexpr int MAX_FLOOR_LEVEL = 25;

    FactoryInfo(int _factoryID, const std::vector<const RefFloor*>& refFloorList);
    FactoryInfo(const FactoryInfo&) = delete;
    FactoryInfo& operator=(const FactoryInfo&) = delete;

    // Uncollected cash. Set rounds (ties to even) and, for the factory on screen, announces it;
    // it is saved only by SaveData.
    double Coin() const { return m_coin; }
    void SetCoin(double value);
    int SID() const { return m_sid; }
    void SetSID(int value);
    int MaxFloorLevel() const { return MAX_FLOOR_LEVEL; }

    void Update(float speedMul);
    static std::string GetSaveKey(std::string_view key);
    void SaveData() const;
    FloorInfo* GetFloorInfoFromID(int floorID);
    const FloorInfo* GetFloorInfoFromID(int floorID) const;
    void RefreshProfit();
    void RefreshFloorData();
    bool IsCurrntChooseFactory() const;
    void CollectCoin();
    void AddCoin(double gain);
    void RefreshSecondIncome();
    ProductInfo* GetProductInfo();
    FloorInfo* GetLastFloor(bool isUnlock);
    void OffTimeGain(std::int64_t offTime);
    bool IsUnlock() const;
    bool IsCompleted() const;
    // Whether any floor is open (stops at the first).
    bool HasUnlockedFloor() const;
    void UnlockAll();
    int GetCanUpgradeCount() const;
    int GetFirstFloorID() const;
    int GetFloorRate(int floorID) const;

    const tsl::ordered_map<int, std::unique_ptr<FloorInfo>>& FloorDic() const { return floorDic; }
    const std::vector<std::unique_ptr<ProductInfo>>& TotalProductList() const { return totalProductList; }
    int FactoryID = 0;
    int MAX_FLOOR_COUNT = 10;
    double FloorsPerSecondIncome = 0;
    std::unique_ptr<VictimInfo> victimInfo;

private:
    void InitFloorInfoDic(const std::vector<const RefFloor*>& refFloorList);
    std::string CoinKey() const;

    double m_coin = 0;
    int m_sid = 0;
    tsl::ordered_map<int, std::unique_ptr<FloorInfo>> floorDic;
    std::vector<std::unique_ptr<ProductInfo>> totalProductList;
};
