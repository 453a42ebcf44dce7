/*
 * Models one floor of a factory, from locked through a timed construction wait to open, then its
 * levels, prestige, earnings and the products on its belt. Level, prestige level and the start of
 * the wait are saved; the other figures are derived from them, the table row and the progression
 * bonuses, and must be refreshed after any of those change. Step advances the floor clock, and
 * AddCoin turns the time gathered on it into cash for the factory. Purchases that succeed meet in
 * UpgradeSuccess, which recalculates the floor and then announces the change. Messages about the
 * floor's looks are mostly limited to the factory on screen.
 */
#include "economy/FloorInfo.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "economy/CurrencyMgr.h"
#include "economy/FactoryInfo.h"
#include "economy/FactoryMgr.h"
#include "economy/IFloorView.h"
#include "economy/ProductInfo.h"
#include "economy/ProgressionHooks.h"
#include "framework/LocalSave.h"
#include "framework/Send.h"
#include "framework/StoredValue.h"
#include "framework/TimeMgr.h"
#include "framework/ToolMgr.h"
#include "platform/Engine.h"
#include "platform/log/Log.h"
#include "refdata/RefFloor.h"
#include "refdata/RefProduct.h"
#include "refdata/RefWorld.h"

namespace {

std::int64_t Now() {
    return TimeMgr::GetTimeStamp(true);
}

double Pow10(int exponent) {
    return std::pow(10.0, static_cast<double>(exponent));
}

}  // namespace

FloorInfo::FloorInfo(::FactoryInfo* _factoryInfo, const ::RefFloor* _refFloor)
    : RefFloor(_refFloor), FactoryInfo(_factoryInfo) {
    m_level = StoredValue::Int(GetSaveKey(FLOOR_LEVEL), 0, 0, ::FactoryInfo::MAX_FLOOR_LEVEL);
    // A floor can be prestiged as often as its position number; a construction wait started in the past.
    m_prestigeLv = StoredValue::Int(GetSaveKey(FLOOR_PRESTIGE_LEVEL), 0, 0, GetFloorID());
    m_unlockTime = StoredValue::Stamp(GetSaveKey(FLOOR_UNLOCK_TIME), 0, Now());
    // State is not saved but rebuilt: any level means open, and otherwise a start stamp means a
    // wait in progress. A wait that ran out while the game was closed still begins as WaitCutDown
    // and is completed by the next progress check.
    if (m_level > 0)
        State = FloorState::Unlock;
    else if (m_unlockTime >= 1)
        State = FloorState::WaitCutDown;
    else
        State = FloorState::Lock;
    FactoryType = RefFloor->FactoryType;
    CurStepLevel = m_level % STEP_MUL + 1;
    FreshCDTime();
    RefreshProfit();
    FreshDamage();
}

// CurStepLevel is derived from m_level, so the assignment comes first. The gain is not
// recalculated here; UpgradeSuccess and PrestigeUpgrade call RefreshData afterwards.
void FloorInfo::SetLevel(int value) {
    m_level = value;
    SetStepLevel();
    LocalSave::SetInt(GetSaveKey(FLOOR_LEVEL), value);
}

// The stamp marks when the wait began, and 0 means there is none. It is saved as text because it
// is a 64-bit value.
void FloorInfo::SetUnlockTime(std::int64_t value) {
    m_unlockTime = value;
    LocalSave::SetString(GetSaveKey(FLOOR_UNLOCK_TIME), std::to_string(value));
}

void FloorInfo::SetPrestigeLv(int value) {
    m_prestigeLv = value;
    LocalSave::SetInt(GetSaveKey(FLOOR_PRESTIGE_LEVEL), value);
}

std::string FloorInfo::GetSaveKey(std::string_view key) const {
    // Floor 12 of factory 2 gives "<key>_12_2". Saved progress is found by this exact text, so
    // changing the format loses it.
    return fmt::format("{0}_{1}_{2}", key, RefFloor->FloorID, RefFloor->Factory);
}

int FloorInfo::GetFloorID() const {
    // Turns the running floor number into a position from 1 to MAX_FLOOR_COUNT. With a count of
    // 10, floor 11 is position 1, while floor 20 has remainder 0 and becomes position 10.
    int p = RefFloor->FloorID % MAX_FLOOR_COUNT;
    return p == 0 ? MAX_FLOOR_COUNT : p;
}

int FloorInfo::GetFloorIndex() const {
    return (RefFloor->FloorID - 1) % MAX_FLOOR_COUNT;
}

bool FloorInfo::IsFreeFloor() const {
    return RefFloor->FloorID % MAX_FLOOR_COUNT == 1;
}

bool FloorInfo::IsFreeCost() const {
    if (RefFloor->FloorID == 1) return true;
    if (RefFloor->FloorID % MAX_FLOOR_COUNT != 1) return false;
    const ::RefWorld* world = FactoryMgr::Instance().RefWorld();
    // Depends on the world the player is in now, so the answer for the same floor can change when
    // the world does.
    return world && RefFloor->Factory == world->StartFactory;
}

int FloorInfo::GetProductID() const {
    return RefFloor->ProductID;
}

bool FloorInfo::IsOfCurrentFactory() const {
    return FactoryInfo && FactoryInfo->IsCurrntChooseFactory();
}

// ---- opening -------------------------------------------------------------------------------

bool FloorInfo::CanUnlock() const {
    return m_level < 25 && CurrencyMgr::Instance().Gold() >= GetUnlockCost();
}

double FloorInfo::GetUnlockCost() const {
    if (IsFreeCost()) return 0;
    // The price uses the GrindRate of the floor before this one. If that floor has no row, the
    // price is 0.
    const ::RefFloor* prev = ::RefFloor::GetRef(RefFloor->FloorID - 1);
    if (!prev) return 0;
    float grind = 1.0f + NEW_BALANCE_MUL * static_cast<float>(prev->GrindRate);
    return std::pow(static_cast<double>(baseCost), static_cast<double>(RefFloor->FloorID + 1)) * baseCostMul *
           static_cast<double>(grind);
}

float FloorInfo::GetUnlockTime() const {
    CEOSkillType k =
        RefFloor->FloorID % MAX_FLOOR_COUNT == 1 ? CEOSkillType::FactorTime : CEOSkillType::FloorTime;
    // In minutes, as the progress calculation multiplies it by minuteToSecond. The manager bonus
    // is added to 1, so a bonus of -0.25 turns 40 minutes into 30.
    return RefFloor->UnlockTime * (1.0f + ProgressionHooks::Instance().CEOAddition(k));
}

float FloorInfo::GetUnlockTimeProgress() const {
    if (m_unlockTime <= 0) return 0;
    // A wait that has shrunk to nothing (a manager hired meanwhile) is over, not stuck on 0/0.
    if (TotalUnlockTime <= 0) return 1;
    // Elapsed time comes from the saved stamp, so it also counts while the game is closed. If
    // minuteToSecond is 60, a 30 minute wait begun 900 seconds ago gives 900 / 1800 = 0.5. The
    // clamp also covers a clock that was set back, which would make the value negative.
    float progress = static_cast<float>(Now() - m_unlockTime) / (TotalUnlockTime * minuteToSecond);
    return std::clamp(progress, 0.0f, 1.0f);
}

void FloorInfo::CheckUnlockTimeProgress() {
    if (GetUnlockTimeProgress() >= 1.0f) {
        // A factory's first floor tries to open itself; if the gold is short it stays in
        // WaitCutDown and the next check tries again. Other floors stop at CompleteCutDown until
        // TryUnlock is called.
        if (IsFreeFloor())
            TryUnlock(false, false);
        else
            State = FloorState::CompleteCutDown;
        Send::SendMsg(SendType::RefreshFloorView);
    } else {
        Send::SendMsg(SendType::CheckUnlockTimeChange);
    }
}

bool FloorInfo::CanSkipUnlockTime() const {
    return CurrencyMgr::Instance().Diamond() >= GetSkipUnlockTimeCost();
}

double FloorInfo::GetSkipUnlockTimeCost() const {
    float left = TotalUnlockTime * (1.0f - GetUnlockTimeProgress());
    // Five diamonds for each whole minute left, plus five: 15.4 minutes cost 5 * 15 + 5 = 80, and
    // less than a minute still costs 5.
    return 5.0 * static_cast<double>(static_cast<int>(left)) + 5.0;
}

// Returns true only when the floor has opened. A locked floor with a building time starts its wait
// and returns false, so false does not mean that nothing changed.
bool FloorInfo::TryUnlock(bool skipTime, bool _isAdUnlock) {
    if (!CanUnlock() || State == FloorState::Unlock) return false;
    IsAdUnlock = _isAdUnlock;
    CurrencyMgr::Instance().MinusCoin(GetUnlockCost());
    if (TotalUnlockTime > 0 && !skipTime) {
        if (State == FloorState::Lock) {
            State = FloorState::WaitCutDown;
            SetUnlockTime(Now());
            Send::SendMsg(SendType::RefreshFloorView);
            return false;
        }
        SetUnlockTime(0);
    }
    UpgradeSuccess();
    if (IsOfCurrentFactory()) {
        Send::SendMsg(SendType::FloorUnlock);
        engine::Engine::Current().resources().UnloadUnused();
    }
    return true;
}

bool FloorInfo::TrySkipUnlockTime(UnLockType unLockType) {
    if (m_unlockTime <= 0) return false;
    if (unLockType == UnLockType::Diamond) {
        if (!CanSkipUnlockTime()) return false;
        auto& currency = CurrencyMgr::Instance();
        currency.SetDiamond(currency.Diamond() - GetSkipUnlockTimeCost());
    }
    if (!IsFreeFloor()) {
        // Rounded up, so a paid skip always ends the wait (truncating can leave a fraction of it).
        auto waited = static_cast<std::int64_t>(std::ceil(TotalUnlockTime * minuteToSecond));
        // Moves the start back by the whole wait, so the check that follows finds progress at 1
        // and finishes the floor by the normal path.
        SetUnlockTime(Now() - waited);
        CheckUnlockTimeProgress();
        Send::SendMsg(SendType::FloorUpgrade, RefFloor->Factory, RefFloor->FloorID);
        return true;
    }
    // PlanUpgrade refuses a floor that is not open, so the state changes first. At level 0 the
    // upgrade price is multiplied by 0, so this step to level 1 costs no gold.
    State = FloorState::Unlock;
    if (TryUpgrade() && (unLockType == UnLockType::AD || unLockType == UnLockType::Diamond))
        Send::SendMsg(SendType::FloorUnlock);
    return true;
}

// ---- levelling -----------------------------------------------------------------------------

bool FloorInfo::CanUpgrade() const {
    return m_level < 25 && CurrencyMgr::Instance().Gold() >= GetUpgradeCost();
}

double FloorInfo::GetUpgradeCost() const {
    return GetUpgradeCostAt(m_level);
}

// The price of going from the given level to the next. It grows linearly with the level, so level
// 4 costs four times level 1, and it is scaled by CurPrestigeProfit, so one prestige doubles it.
// Positions 1 to 5 use the first manager bonus and the rest, including the last with remainder 0,
// the second.
double FloorInfo::GetUpgradeCostAt(int level) const {
    int pos = RefFloor->FloorID % MAX_FLOOR_COUNT;
    CEOSkillType k = pos >= 1 && pos <= 5 ? CEOSkillType::UpgradePrice1 : CEOSkillType::UpgradePrice2;
    float managers = 1.0f + ProgressionHooks::Instance().CEOAddition(k);
    return CurPrestigeProfit *
           std::pow(static_cast<double>(baseCost), static_cast<double>(RefFloor->FloorID)) * 4 *
           RefFloor->GrindRate * 3 * level * static_cast<double>(managers);
}

LevelBuy FloorInfo::PlanUpgrade(int amount) const {
    if (State != FloorState::Unlock) return {0, 0, LevelBuyRefusal::Closed};
    // Hands over the price as a function of the level, because a bulk purchase pays a different
    // price at each one.
    return PlanLevels(m_level, ::FactoryInfo::MAX_FLOOR_LEVEL, amount, CurrencyMgr::Instance().Gold(),
                      [this](int level) { return GetUpgradeCostAt(level); });
}

LevelBuy FloorInfo::TryUpgradeLevels(int amount) {
    return BuyLevels(PlanUpgrade(amount), [this](int levels) { UpgradeSuccess(levels); });
}

bool FloorInfo::TryUpgrade() {
    return TryUpgradeLevels(1).CanBuy();
}

void FloorInfo::UpgradeSuccess(int levels) {
    State = FloorState::Unlock;
    // Kept for the rating loop below, which needs the level from before the purchase.
    int from = m_level;
    SetLevel(m_level + levels);
    FreshCDTime();
    RefreshData();
    FreshDamage();
    if (floorView) floorView->OnUpgrade();
    // Follows RefreshData, since the factory's income depends on the new gain. The message after
    // it then lets FactoryMgr add up the totals.
    if (FactoryInfo) FactoryInfo->RefreshSecondIncome();
    Send::SendMsg(SendType::TrySetTotalSecondIncome);
    if (IsOfCurrentFactory()) Send::SendMsg(SendType::FloorUpgrade, RefFloor->Factory, RefFloor->FloorID);

    // Level 1 is reached here by opening the floor. Prestige also returns to level 1, but through
    // SetLevel, so the opening messages are not repeated.
    if (m_level == 1) {
        // At level 1 CDTime is 4.9, so the clock starts at 3.92.
        curTime = CDTime * 0.8f;  // the first strike comes quickly
        Send::SendMsg(SendType::UnlockFloorSuccess, RefFloor->FloorID, State);
        int factoryID = FactoryInfo ? FactoryInfo->FactoryID : RefFloor->Factory;
        if (GetFloorID() == 1) {
            Send::SendMsg(SendType::MissionValueAdd, MissionType::UnlockFactory,
                          static_cast<double>(factoryID), factoryID);
            engine::Engine::Current().analytics().Record(
                {{"event", "design"}, {"name", fmt::format("FactoryUnlock:{:04d}", RefFloor->Factory)}});
        }
        auto& factories = FactoryMgr::Instance();
        float delay = 1.0f / (factories.BoostOpen ? factories.BoostMul : 1.0f);
        // The callback holds this, so the floor has to outlive the delay: 1 second, or a third of
        // it under the default boost of 3.
        ToolMgr::Instance().DelayCallBack([this] { Send::SendMsg(SendType::ShowNewFloor, this); }, delay);
        Send::SendMsg(SendType::MissionValueAdd, MissionType::ReachFloorAny,
                      static_cast<double>(RefFloor->FloorID), 0);
        Send::SendMsg(SendType::MissionValueAdd, MissionType::ReachFloor, static_cast<double>(GetFloorID()),
                      factoryID);
        RecordFloorOpened();
    }

    if (FactoryInfo && FactoryInfo->FactoryID == 1 && m_prestigeLv < 1) {
        const FloorInfo* second = FactoryInfo->GetFloorInfoFromID(2);
        // Every level passed, so a rating asked for at one level is not skipped by a bulk buy.
        if (second && second->Level() < 1)
            for (int lv = from + 1; lv <= m_level; ++lv)
                Send::SendMsg(SendType::ShowRate, RefFloor->FloorID, lv);
    }
}

void FloorInfo::RecordFloorOpened() const {
    int factoryID = FactoryInfo ? FactoryInfo->FactoryID : RefFloor->Factory;
    engine::Engine::Current().analytics().Record({{"event", "production"},
                                                  {"world", FactoryMgr::Instance().GetWorldID(factoryID)},
                                                  {"floor", RefFloor->FloorID}});
}

bool FloorInfo::IsMax() const {
    return m_level >= 25;
}

void FloorInfo::SetStepLevel() {
    CurStepLevel = m_level % STEP_MUL + 1;
}

int FloorInfo::GetShowStep() const {
    if (m_level <= LAST_STEP_Level) return m_level / STEP_MUL + 1;
    // Beyond the last regular step, each ten levels count as one, starting from step 4.
    return (m_level - LAST_STEP_Level) / 10 + 4;
}

float FloorInfo::GetStepProgress() const {
    if (m_level <= LAST_STEP_Level)
        return static_cast<float>(CurStepLevel - 1) / static_cast<float>(STEP_MUL);
    return static_cast<float>(m_level - LAST_STEP_Level) / 10.0f;
}

// ---- production ----------------------------------------------------------------------------

void FloorInfo::Update(float speedMul) {
    Step(engine::Engine::Current().time().deltaTime(), speedMul);
}

void FloorInfo::Step(float dt, float speedMul) {
    const float clockMul = speedMul * ConveyorSpeedMul;
    const float clockStep = dt * clockMul;
    curTime += clockStep;
    if (floorView) {
        floorView->FreshCD(std::min(curTime / (CDTime + flexTime), 1.0f));
        UpdateProducts(clockStep);
    }
    // Waits advance on real frame time, not clockStep, so boosts and conveyor research do not
    // shorten construction.
    if (State == FloorState::WaitCutDown) CutDown(1, REFRESH_TIME, [this] { CheckUnlockTimeProgress(); });
}

void FloorInfo::CutDown(float mul, float targetTime, const std::function<void()>& action) {
    waitTime += engine::Engine::Current().time().deltaTime() * mul;
    if (waitTime >= targetTime) {
        // Any overshoot is dropped. That only shifts the next check slightly, because progress is
        // read from the stamp and not from waitTime.
        waitTime = 0;
        if (action) action();
    }
}

void FloorInfo::RefreshProfit() {
    auto& progression = ProgressionHooks::Instance();
    ConveyorSpeedMul = 1.0f + progression.UpgradeProfit(ProfitType::ConveyorSpeed);
    productPriceMul = 1.0f + progression.UpgradeProfit(ProfitType::ProductPrice);
    // Efficiency and revenue research reach only the first three positions; the other floors keep
    // the multipliers they have.
    if (GetFloorID() <= 3) {
        efficiencyMul = 1.0f + progression.UpgradeProfit(ProfitType::Efficiency);
        revenueMul = 1.0f + progression.UpgradeProfit(ProfitType::Revenue);
    }
    float a = progression.AchievementProfit(FactoryMgr::Instance().GetWorldID(RefFloor->Factory));
    // The achievement bonus can only rise here; a lower value from the hook is ignored.
    if (a > achieveProfit) achieveProfit = a;
    FreshCDTime();
    RefreshData();
    FreshDamage();
}

void FloorInfo::RefreshData() {
    // Comes first because GetGain multiplies by it. GetSpeed is called for setting productTime,
    // and its result is not used here.
    CurPrestigeProfit = GetPrestigeProfit(0);
    GetSpeed();
    gain = GetGain();
    TotalUnlockTime = GetUnlockTime();
}

float FloorInfo::GetSpeed() {
    // Returns before productTime is set, which is why the earning code has to cope with a value of
    // 0.
    if (m_level < 1) return BASE_SPEED;
    float speed = BASE_SPEED;
    if (const RefProduct* row = RefProduct::GetRef(m_level)) {
        // A speed of 0 would make the division below infinite, so BASE_SPEED takes its place. A
        // missing row falls back to it too, without a log entry.
        if (row->Speed > 0)
            speed = row->Speed;
        else
            engine::Log::Error(fmt::format("RefProduct Lv {} Speed {} is not above 0, using {}", m_level,
                                           row->Speed, BASE_SPEED));
    }
    productTime = DISTANCE / speed;
    return speed * efficiencyMul;
}

double FloorInfo::GetGain() const {
    double base = 0;
    if (m_level >= 1) {
        float levelGain = BASE_GAIN + BASE_LEVEL_GAIN * static_cast<float>(m_level - 1);
        float managers = 1.0f + ProgressionHooks::Instance().CEOAddition(CEOSkillType::Profits);
        // Each floor number is worth ten times the one before: floor 3 has a factor of 100. Below
        // level 1 the base stays 0, and so does the gain.
        base = Pow10(RefFloor->FloorID - 1) * static_cast<double>(levelGain) * static_cast<double>(managers) *
               static_cast<double>(BASE_DATA_MUL);
    }
    return CurPrestigeProfit *
           (base * static_cast<double>(productPriceMul) * static_cast<double>(revenueMul)) *
           static_cast<double>(achieveProfit);
}

double FloorInfo::GetPerSecondIncome() const {
    if (productTime == 0) return 0;
    float mul = FactoryMgr::Instance().BoostOpen ? INCOME_BOOST_MUL : INCOME_NORMAL_MUL;
    return gain / static_cast<double>(productTime) * static_cast<double>(mul);
}

void FloorInfo::AddCoin() {
    if (!FactoryInfo) {
        engine::Log::Error("Factory Info is null!");
        return;
    }
    // A floor that never opened has no production time; it earns nothing rather than NaN.
    double amount = 0;
    // Pays for the clock time gathered, not a fixed sum per strike: a gain of 100 with productTime
    // 2 and curTime 5 pays 250. The clock is reset only after this, since the amount depends on
    // it.
    if (productTime > 0) amount = gain * static_cast<double>(curTime / productTime);
    FactoryInfo->AddCoin(amount);
    if (IsOfCurrentFactory()) Send::SendMsg(SendType::FloorEarnCoin, RefFloor->FloorID, amount);
    curTime = 0;
    Send::SendMsg(SendType::AddAchievement, AchievementType::Product, RefFloor->ProductID, 1);
}

void FloorInfo::FreshCDTime() {
    // From 5 seconds at level 0 down to 2.5 at level 25, so it stays above zero within the level
    // range.
    CDTime = 5.0f - 0.1f * static_cast<float>(m_level);
}

void FloorInfo::FreshDamage() {
    damage = 5.0f + 0.4f * static_cast<float>(m_level);
}

// ---- prestige ------------------------------------------------------------------------------

bool FloorInfo::IsPrestigeMax() const {
    // The position is the limit: the floor at position 4 can be prestiged four times.
    return m_prestigeLv >= GetFloorID();
}

double FloorInfo::GetPrestigeProfit(int _lv) const {
    // Zero stands for the current prestige level: at level 3 it gives 8, and on a floor without
    // prestige it gives 1.
    if (_lv == 0) _lv = m_prestigeLv;
    return std::pow(2.0, static_cast<double>(_lv));
}

void FloorInfo::PrestigeUpgrade() {
    SetPrestigeLv(m_prestigeLv + 1);
    SetLevel(1);
    // Needs both the new prestige level and level 1 in place, because gain and prices build on
    // them.
    RefreshData();
    if (FactoryInfo) FactoryInfo->RefreshSecondIncome();
    FactoryMgr::Instance().RefreshTotalPerSecondIncome();
    Send::SendMsg(SendType::FloorPrestigeUpgrade);
    engine::Engine::Current().analytics().Record(
        {{"event", "design"},
         {"name", fmt::format("PrestigeUp:{:04d}_{:03d}", RefFloor->FloorID, m_prestigeLv)}});
}

// ---- products ------------------------------------------------------------------------------

void FloorInfo::Produce() {
    if (!FactoryInfo) return;
    ProductInfo* p = FactoryInfo->GetProductInfo();
    p->SetData(this);
    AddProductInfo(p);
    // No achievement count here: the strike that earns counts the product already.
}

void FloorInfo::UpdateProducts(float clockStep) {
    if (State == FloorState::Unlock) {
        // On the floor's own clock, so boosts and conveyor research run the belt faster too.
        productClock += clockStep;
        if (productClock >= PRODUCT_GAP) {
            // Subtracting keeps the remainder, so the spacing does not drift with the frame rate.
            // One call makes at most one product, however long the frame was.
            productClock -= PRODUCT_GAP;
            Produce();
        }
    }
    // Backwards: an arriving product leaves the list.
    for (std::size_t i = productInfoList.size(); i-- > 0;)
        if (i < productInfoList.size()) productInfoList[i]->Step(clockStep);
}

void FloorInfo::ClearProducts() {
    while (!productInfoList.empty()) {
        ProductInfo* p = productInfoList.back();
        p->ClearData();
        // ClearData leaves the list; a product bound elsewhere must not hold the loop.
        if (!productInfoList.empty() && productInfoList.back() == p) productInfoList.pop_back();
    }
}

void FloorInfo::AddProductInfo(ProductInfo* p) {
    // A product is listed once at most; a second entry would be stepped twice per frame. The list
    // only borrows its pointers, as the factory owns the products.
    if (std::find(productInfoList.begin(), productInfoList.end(), p) != productInfoList.end()) return;
    productInfoList.push_back(p);
    if (IsOfCurrentFactory()) Send::SendMsg(SendType::ProductInfoChange, RefFloor->FloorID);
}

void FloorInfo::RemoveProductInfo(ProductInfo* p) {
    auto it = std::find(productInfoList.begin(), productInfoList.end(), p);
    if (it == productInfoList.end()) return;
    productInfoList.erase(it);
    if (IsOfCurrentFactory()) Send::SendMsg(SendType::ProductInfoChange, RefFloor->FloorID);
}
