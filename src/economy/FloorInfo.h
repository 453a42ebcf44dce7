#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "economy/LevelBuy.h"
#include "platform/core/Enum.h"
#include "refdata/RefEnums.h"

// Forward declarations are enough here because the header holds and passes these types by pointer;
// a source file that looks inside one must include its header.
class FactoryInfo;
class IFloorView;
class ProductInfo;
class RefFloor;

enum class FloorState { Lock = 0, Unlock = 1, WaitCutDown = 2, CompleteCutDown = 3 };

// Nothing ties this list to the enum, so a state that is added or renamed needs its entry changed
// here by hand.
template <>
struct engine::EnumNames<FloorState> {
    static constexpr std::pair<FloorState, std::string_view> entries[] = {
        {FloorState::Lock, "Lock"},
        {FloorState::Unlock, "Unlock"},
        {FloorState::WaitCutDown, "WaitCutDown"},
        {FloorState::CompleteCutDown, "CompleteCutDown"}};
};

// One floor of a factory: its saved level, construction wait and prestige, its prices, and the
// production clock whose strikes earn cash into the factory's coin store.
class FloorInfo {
public:
    static constexpr std::string_view FLOOR_LEVEL = "FLOOR_LEVEL";
    static constexpr std::string_view FLOOR_UNLOCK_TIME = "FLOOR_UNLOCK_TIME";
    static constexpr std::string_view FLOOR_PRESTIGE_LEVEL = "FLOOR_PRESTIGE_LEVEL";
    static constexpr float BASE_SPEED = 0.55f;
    static constexpr float BASE_DATA_MUL = 2.0f;
    static constexpr float BASE_GAIN = 10.0f;
    static constexpr float DISTANCE = 2.0f;
    static constexpr float BASE_LEVEL_GAIN = 7.0f;
    static constexpr int STEP_MUL = 5;
    static constexpr float INCOME_BOOST_MUL = 3.0f;
    static constexpr float INCOME_NORMAL_MUL = 1.0f;
    static constexpr int MAX_FLOOR_COUNT = 10;
    static constexpr float REFRESH_TIME = 1.0f;
    static constexpr float NEW_BALANCE_MUL = 3.0f;
    static constexpr int LAST_STEP_Level = 15;

    FloorInfo(::FactoryInfo* _factoryInfo, const ::RefFloor* _refFloor);
    // Products keep a raw pointer back to their floor, so a copy would share the product list
    // while those products still reported to the original.
    FloorInfo(const FloorInfo&) = delete;
    FloorInfo& operator=(const FloorInfo&) = delete;

    // Saved properties.
    int Level() const { return m_level; }
    void SetLevel(int value);
    std::int64_t UnlockTime() const { return m_unlockTime; }
    void SetUnlockTime(std::int64_t value);
    int PrestigeLv() const { return m_prestigeLv; }
    void SetPrestigeLv(int value);

    // Identity and numbering.
    std::string GetSaveKey(std::string_view key) const;
    int GetFloorID() const;
    int GetFloorIndex() const;
    bool IsFreeFloor() const;
    bool IsFreeCost() const;
    // Stores the given view despite its name and returns nothing. The floor does not own the view,
    // so one that is destroyed first has to be unbound by passing null.
    void GetFloorView(IFloorView* _floorView) { floorView = _floorView; }
    int GetProductID() const;

    // Opening.
    bool CanUnlock() const;
    double GetUnlockCost() const;
    float GetUnlockTime() const;
    float GetUnlockTimeProgress() const;
    void CheckUnlockTimeProgress();
    bool CanSkipUnlockTime() const;
    double GetSkipUnlockTimeCost() const;
    bool TryUnlock(bool skipTime, bool _isAdUnlock);
    bool TrySkipUnlockTime(UnLockType unLockType);

    // Levelling.
    bool CanUpgrade() const;
    double GetUpgradeCost() const;
    // The price of the step from `level` to the next, with this floor's prestige and managers.
    double GetUpgradeCostAt(int level) const;
    // What a tap buys at the buy amount (1, 10, 100 or BuyAmount::MAX), and buying it.
    LevelBuy PlanUpgrade(int amount) const;
    LevelBuy TryUpgradeLevels(int amount);
    bool TryUpgrade();
    void UpgradeSuccess(int levels = 1);
    bool IsMax() const;
    void SetStepLevel();
    float GetStepProgress() const;
    int GetShowStep() const;

    // Production.
    void Update(float speedMul);
    // Update with the frame time already read (a factory reads it once for all its floors).
    void Step(float dt, float speedMul);
    void CutDown(float mul, float targetTime, const std::function<void()>& action);
    void RefreshProfit();
    void RefreshData();
    float GetSpeed();
    double GetGain() const;
    double GetPerSecondIncome() const;
    void AddCoin();
    bool IsCanAttact() const { return curTime >= CDTime; }
    void FreshCDTime();
    void FreshDamage();

    // Prestige.
    bool IsPrestigeMax() const;
    double GetPrestigeProfit(int _lv) const;
    void PrestigeUpgrade();

    // Products are looks only: a shown floor sends one along its belt every PRODUCT_GAP seconds
    // of its clock, struck into the crate at the end; earnings still come from strikes alone.
    static constexpr float ProductMoveTime = 3.0f;
    static constexpr float PRODUCT_GAP = 1.5f;
    void Produce();
    // Every product of the floor back to the pool (its view goes away).
    void ClearProducts();
    void AddProductInfo(ProductInfo* p);
    void RemoveProductInfo(ProductInfo* p);
    const std::vector<ProductInfo*>& ProductInfoList() const { return productInfoList; }

    // The member shares its type's name, which is why the type is written with a leading :: in
    // this class. ProductInfo::SetData reads through it without a null check, so it must be set
    // before a product is bound.
    const ::RefFloor* RefFloor = nullptr;
    ::FactoryInfo* FactoryInfo = nullptr;
    int CurStepLevel = 1;
    FloorState State = FloorState::Lock;
    ::FactoryType FactoryType = ::FactoryType{};
    float TotalUnlockTime = 0;
    bool IsAdUnlock = false;
    std::vector<ProductInfo*> productInfoList;
    float achieveProfit = 1.0f;
    double gain = 0;
    float productTime = 0;
    float minuteToSecond = 60.0f;
    int baseCost = 10;
    int baseCostMul = 2;
    float curTime = 0;
    double CurPrestigeProfit = 1.0;
    float ConveyorSpeedMul = 1.0f;
    float productPriceMul = 1.0f;
    float efficiencyMul = 1.0f;
    float revenueMul = 1.0f;
    float CDTime = 5.0f;
    IFloorView* floorView = nullptr;
    float waitTime = 0;
    float damage = 5.0f;
    float flexTime = 1.5f;

private:
    bool IsOfCurrentFactory() const;
    void UpdateProducts(float clockStep);
    float productClock = 0;  // seconds of clock since the last product left the machine
    void RecordFloorOpened() const;

    int m_level = 0;
    std::int64_t m_unlockTime = 0;
    int m_prestigeLv = 0;
};
