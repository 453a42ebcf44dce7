#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "economy/LevelBuy.h"

class FactoryInfo;
class IVictimView;

// A factory's victim line: its saved level, how often a victim is sent, and the next level's price.
class VictimInfo {
public:
    static constexpr std::string_view VICTIM_LEVEL = "VICTIM_LEVEL";
    static constexpr int STEP_MUL = 5;
    static constexpr int LAST_STEP_Level = 15;
    static constexpr float NEW_BALANCE_MUL = 3.0f;
    static constexpr float START_PRODUCTTIME = 6.0f;
    // Seconds taken off the interval per level, one entry per group of four levels.
    static constexpr std::array<float, 7> spawnStep = {0.7f, 0.2f, 0.15f, 0.1f, 0.1f, 0.05f, 0.05f};

    explicit VictimInfo(::FactoryInfo* _factoryInfo);

    int Level() const { return m_level; }
    void SetLevel(int value);

    void Update(float speedMul);
    void CutDown(float mul, float targetTime, const std::function<void()>& action);
    void Produce();
    void FreshProductTime();
    void SetStepLevel();
    void GetVictimView(IVictimView* _victimView) { victimView = _victimView; }
    int GetProductID() const { return 1; }

    bool CanUpgrade() const;
    bool TryUpgrade();
    double GetUpgradeCost() const;
    double GetUpgradeCostAt(int level) const;
    // What a tap buys at the buy amount (1, 10, 100 or BuyAmount::MAX), and buying it.
    LevelBuy PlanUpgrade(int amount) const;
    LevelBuy TryUpgradeLevels(int amount);
    int MaxLevel() const;
    void UpgradeSuccess(int levels = 1);
    void RefreshData();
    bool IsMax() const;
    int GetShowStep() const;
    float GetStepProgress() const;

    ::FactoryInfo* FactoryInfo = nullptr;
    int CurStepLevel = 1;
    float curTime = 0;
    float productTime = 0;
    int baseCost = 10;
    IVictimView* victimView = nullptr;
    int avg = 4;

private:
    std::string SaveKey() const;

    int m_level = 1;
};
