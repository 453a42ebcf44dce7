/*
 * Runs one factory's victim line: a clock that asks the view for victims, and a saved level that
 * sets both the interval and the upgrade price. A purchase goes from PlanUpgrade through BuyLevels
 * to UpgradeSuccess, which saves the level, recomputes the interval and refreshes the view. Update
 * counts only while its factory is the chosen one and has an unlocked floor.
 */
#include "economy/VictimInfo.h"

#include <fmt/format.h>

#include <cmath>

#include "economy/CurrencyMgr.h"
#include "economy/EconomyWindows.h"
#include "economy/FactoryInfo.h"
#include "economy/FactoryMgr.h"
#include "economy/IVictimView.h"
#include "framework/LocalSave.h"
#include "framework/Send.h"
#include "framework/StoredValue.h"
#include "platform/Engine.h"
#include "platform/log/Log.h"

VictimInfo::VictimInfo(::FactoryInfo* _factoryInfo) : FactoryInfo(_factoryInfo) {
    // A line always has a level (0 would make the next upgrade free) and stops at the floors' maximum.
    m_level = StoredValue::Int(SaveKey(), 1, 1, ::FactoryInfo::MAX_FLOOR_LEVEL);
    SetStepLevel();
    // Fills productTime from the level, so it must run before the clock is set to it.
    FreshProductTime();
    curTime = productTime;  // the first victim comes on the first update
}

std::string VictimInfo::SaveKey() const {
    return fmt::format("{0}_Victim_{1}", VICTIM_LEVEL, FactoryInfo ? FactoryInfo->FactoryID : 0);
}

// Leaves productTime as it was; a caller that changes the level must follow with RefreshData, as
// UpgradeSuccess does.
void VictimInfo::SetLevel(int value) {
    m_level = value;
    SetStepLevel();
    LocalSave::SetInt(SaveKey(), value);
}

void VictimInfo::SetStepLevel() {
    CurStepLevel = m_level % STEP_MUL + 1;
}

void VictimInfo::FreshProductTime() {
    int level = m_level;
    // Each group of four levels has its own step, taken off once per level: level 6 takes four of
    // spawnStep[0] and two of spawnStep[1]. Levels past the table's end take nothing more.
    int groups = (level - 1) / 4;
    float sum = 0;
    for (int i = 0; i < static_cast<int>(spawnStep.size()); ++i) {
        if (i < groups) {
            sum += spawnStep[static_cast<std::size_t>(i)] * 4;
        } else if (i == groups) {
            // Level 8 is the fourth of its group, so a remainder of 0 counts as 4.
            int rest = level % 4 == 0 ? 4 : level % 4;
            sum += spawnStep[static_cast<std::size_t>(i)] * static_cast<float>(rest);
            break;
        } else {
            break;
        }
    }
    float t = START_PRODUCTTIME - sum;
    // One decimal from 1 second up, two below: 1.26 becomes 1.3 and 0.456 becomes 0.46.
    double scale = t >= 1.0f ? 10.0 : 100.0;
    productTime = static_cast<float>(std::nearbyint(static_cast<double>(t) * scale) / scale);
}

void VictimInfo::Update(float speedMul) {
    if (!FactoryInfo || !FactoryInfo->IsCurrntChooseFactory()) return;
    // This is the current factory, so its own floors are the ones GetUnlcokFloorCount counts.
    if (!FactoryInfo->HasUnlockedFloor()) return;
    // CutDown's count, without wrapping the call every frame.
    float mul = speedMul > 2 ? 2.0f : 1.0f;
    curTime += engine::Engine::Current().time().deltaTime() * mul;
    if (curTime >= productTime) {
        // The overshoot is dropped, so a long frame makes one victim at most.
        curTime = 0;
        Produce();
    }
}

// Counts on the same curTime as Update, so running both in a frame would advance the clock twice.
void VictimInfo::CutDown(float mul, float targetTime, const std::function<void()>& action) {
    curTime += engine::Engine::Current().time().deltaTime() * mul;
    if (curTime >= targetTime) {
        curTime = 0;
        if (action) action();
    }
}

void VictimInfo::Produce() {
    if (victimView) victimView->CreateVictim();
}

double VictimInfo::GetUpgradeCost() const {
    return GetUpgradeCostAt(m_level);
}

double VictimInfo::GetUpgradeCostAt(int level) const {
    int first = FactoryInfo ? FactoryInfo->GetFirstFloorID() : 0;
    // The rate moves on by one floor ID every three levels: levels 3 to 5 ask for the one after
    // the first.
    int rate = FactoryInfo ? FactoryInfo->GetFloorRate(first + level / 3) : 0;
    return std::pow(static_cast<double>(baseCost), static_cast<double>(first + (level - 1) / avg)) * 4 *
           rate * 3 * level;
}

int VictimInfo::MaxLevel() const {
    return FactoryInfo ? FactoryInfo->MaxFloorLevel() : ::FactoryInfo::MAX_FLOOR_LEVEL;
}

bool VictimInfo::IsMax() const {
    return m_level >= MaxLevel();
}

LevelBuy VictimInfo::PlanUpgrade(int amount) const {
    return PlanLevels(m_level, MaxLevel(), amount, CurrencyMgr::Instance().Gold(),
                      [this](int level) { return GetUpgradeCostAt(level); });
}

LevelBuy VictimInfo::TryUpgradeLevels(int amount) {
    return BuyLevels(PlanUpgrade(amount), [this](int levels) { UpgradeSuccess(levels); });
}

bool VictimInfo::CanUpgrade() const {
    return !IsMax() && CurrencyMgr::Instance().Gold() >= GetUpgradeCost();
}

bool VictimInfo::TryUpgrade() {
    return TryUpgradeLevels(1).CanBuy();
}

void VictimInfo::UpgradeSuccess(int levels) {
    // Read before SetLevel, which changes what GetShowStep returns.
    int before = GetShowStep();
    // One announcement for the highest step a bulk buy reaches.
    SetLevel(m_level + levels);
    int step = GetShowStep();
    if (step > before) EconomyWindows::Instance().ShowToilet(step);
    RefreshData();
    Send::SendMsg(SendType::TrySetTotalSecondIncome);
}

void VictimInfo::RefreshData() {
    FreshProductTime();
    if (victimView) victimView->RefreshUI();
}

int VictimInfo::GetShowStep() const {
    if (m_level <= LAST_STEP_Level) return m_level / STEP_MUL + 1;
    // Past LAST_STEP_Level a step takes ten levels: ten beyond it gives 5.
    return (m_level - LAST_STEP_Level) / 10 + 4;
}

float VictimInfo::GetStepProgress() const {
    // CurStepLevel is the remainder plus one, so taking one off leaves the levels already done in
    // this step.
    if (m_level <= LAST_STEP_Level)
        return static_cast<float>(CurStepLevel - 1) / static_cast<float>(STEP_MUL);
    return static_cast<float>(m_level - LAST_STEP_Level) / 10.0f;
}
