/*
 * Models one factory: its floors, the coins waiting in it and its pool of products. Floors are
 * built from the reference rows and then stepped every update, while their summed income is cached
 * for crediting time away. Gains pass through the boost multiplier into the factory's own coin
 * store, which collecting empties into the player's cash. Coin changes stay in memory until
 * SaveData writes them. Lookups by position rely on the floors being kept in ID order.
 */
#include "economy/FactoryInfo.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

#include "economy/CurrencyMgr.h"
#include "economy/FactoryMgr.h"
#include "economy/OfflineMgr.h"
#include "economy/ProgressionHooks.h"
#include "framework/LocalSave.h"
#include "framework/Send.h"
#include "framework/StoredValue.h"
#include "framework/Util.h"
#include "platform/Engine.h"
#include "platform/log/Log.h"
#include "refdata/RefFloor.h"

FactoryInfo::FactoryInfo(int _factoryID, const std::vector<const RefFloor*>& refFloorList)
    : FactoryID(_factoryID) {
    // A store that holds no usable amount is read as empty rather than poisoning every sum.
    m_coin = StoredValue::Amount(CoinKey(), 0);
    // The income sum below runs over the floors, so they must exist first.
    InitFloorInfoDic(refFloorList);
    RefreshSecondIncome();
    victimInfo = std::make_unique<VictimInfo>(this);
}

std::string FactoryInfo::GetSaveKey(std::string_view key) {
    return fmt::format("Factory_{0}", key);
}

std::string FactoryInfo::CoinKey() const {
    return GetSaveKey(fmt::format("{}{}", FACTORY_COIN_KEY, FactoryID));
}

// Rounds to a whole amount, ties to even by default: 2.5 becomes 2 and 3.5 becomes 4. A non-finite
// value leaves the old balance in place. Listeners are told only when this is the chosen factory.
void FactoryInfo::SetCoin(double value) {
    if (!std::isfinite(value)) {
        engine::Log::Error(fmt::format("Factory {} coin refused a non-finite amount", FactoryID));
        return;
    }
    m_coin = std::nearbyint(value);
    if (m_coin == 0) m_coin = 0;  // no "-0" in the store
    if (IsCurrntChooseFactory()) Send::SendMsg(SendType::FactoryCoinChange, FactoryID);
}

// Wraps the top int value to 0, so the m_sid + 1 in GetProductInfo cannot overflow after a value
// set here.
void FactoryInfo::SetSID(int value) {
    m_sid = value == std::numeric_limits<int>::max() ? 0 : value;
}

// Null rows are skipped, and a later row with the same FloorID replaces the earlier floor.
void FactoryInfo::InitFloorInfoDic(const std::vector<const RefFloor*>& refFloorList) {
    for (const RefFloor* row : refFloorList) {
        if (!row) continue;
        floorDic.insert_or_assign(row->FloorID, std::make_unique<FloorInfo>(this, row));
    }
}

void FactoryInfo::Update(float speedMul) {
    float dt = engine::Engine::Current().time().deltaTime();
    for (auto& [id, floor] : floorDic) floor->Step(dt, speedMul);
    if (victimInfo) victimInfo->Update(speedMul);
}

void FactoryInfo::SaveData() const {
    LocalSave::SetString(CoinKey(), fmt::format("{:.0f}", m_coin));
}

// Null for an unknown ID; the floor stays owned by floorDic, so callers must not delete it.
FloorInfo* FactoryInfo::GetFloorInfoFromID(int floorID) {
    auto it = floorDic.find(floorID);
    return it == floorDic.end() ? nullptr : it->second.get();
}

const FloorInfo* FactoryInfo::GetFloorInfoFromID(int floorID) const {
    auto it = floorDic.find(floorID);
    return it == floorDic.end() ? nullptr : it->second.get();
}

void FactoryInfo::RefreshProfit() {
    for (auto& [id, floor] : floorDic) floor->RefreshProfit();
}

void FactoryInfo::RefreshFloorData() {
    for (auto& [id, floor] : floorDic) floor->RefreshData();
}

bool FactoryInfo::IsCurrntChooseFactory() const {
    return FactoryID == FactoryMgr::Instance().CurFactoryID();
}

void FactoryInfo::CollectCoin() {
    // Pay out before clearing, or there would be nothing left to hand over. The boost was applied
    // when the coins came in, so none is added here.
    CurrencyMgr::Instance().AddCoin(m_coin);
    SetCoin(0);
}

// The boosted sum is rounded in SetCoin: 10 coins plus a gain of 1.2 at boost 2 is 12.4, stored as
// 12.
void FactoryInfo::AddCoin(double gain) {
    SetCoin(m_coin + static_cast<double>(ProgressionHooks::Instance().BoostTotalMul()) * gain);
}

// Refreshes a cached figure: after a floor's level or income changes, OffTimeGain uses the old sum
// until this runs again.
void FactoryInfo::RefreshSecondIncome() {
    double sum = 0;
    for (const auto& [id, floor] : floorDic)
        if (floor->Level() > 0) sum += floor->GetPerSecondIncome();
    FloorsPerSecondIncome = sum;
}

// Hands out the first idle item and makes a new one only when none is idle. An item left at State
// None is handed out again by the next call. The list owns the items, and the pointers stay valid
// as it grows because each is held by its own unique_ptr.
ProductInfo* FactoryInfo::GetProductInfo() {
    for (auto& p : totalProductList)
        if (p->State == ItemState::None) return p.get();
    totalProductList.push_back(std::make_unique<ProductInfo>("Product_" + std::to_string(m_sid)));
    SetSID(m_sid + 1);
    return totalProductList.back().get();
}

// With floors 1 and 2 open and 3 and 4 closed, true gives floor 2 and false gives floor 3, the
// next to open. Null when no floor matches.
FloorInfo* FactoryInfo::GetLastFloor(bool isUnlock) {
    if (isUnlock) {
        FloorInfo* last = nullptr;
        for (auto& [id, floor] : floorDic)
            if (floor->State == FloorState::Unlock) last = floor.get();
        return last;
    }
    for (auto& [id, floor] : floorDic)
        if (floor->State != FloorState::Unlock) return floor.get();
    return nullptr;
}

void FactoryInfo::OffTimeGain(std::int64_t offTime) {
    if (offTime <= 0 || FloorsPerSecondIncome <= 0) return;
    auto& offline = OfflineMgr::Instance();
    AddCoin(offline.CountBoostReward(FloorsPerSecondIncome, offTime) *
            static_cast<double>(offline.GetOffTimeRewardMul()));
}

bool FactoryInfo::IsUnlock() const {
    if (floorDic.empty()) {
        engine::Log::Error("floorDic count is Error!");
        return false;
    }
    const auto& first = floorDic.begin()->second;
    return first && first->Level() > 0;
}

bool FactoryInfo::HasUnlockedFloor() const {
    for (const auto& [id, floor] : floorDic)
        if (floor->State == FloorState::Unlock) return true;
    return false;
}

// One floor still at level 0 is enough for false; a factory without floors counts as completed.
bool FactoryInfo::IsCompleted() const {
    for (const auto& [id, floor] : floorDic)
        if (floor->Level() <= 0) return false;
    return true;
}

// Opens floors without checking or charging a price; floors already above level 0 are left alone.
void FactoryInfo::UnlockAll() {
    for (auto& [id, floor] : floorDic)
        if (floor->Level() <= 0) floor->UpgradeSuccess();
    Send::SendMsg(SendType::UnlockAllView);
}

int FactoryInfo::GetCanUpgradeCount() const {
    int count = 0;
    for (const auto& entry : floorDic) {
        const FloorInfo& floor = *entry.second;
        // Level 24 is the last that still counts; from 25 on a floor is left out even if
        // affordable.
        if (floor.Level() > 24) continue;
        // Open floors can only be levelled and closed ones only opened; otherwise a free first
        // floor and the level-0 price of 0 would always look affordable.
        bool open = floor.State == FloorState::Unlock;
        if (open ? floor.CanUpgrade() : floor.CanUnlock()) ++count;
    }
    return count;
}

int FactoryInfo::GetFirstFloorID() const {
    return floorDic.empty() ? 0 : floorDic.begin()->second->RefFloor->FloorID;
}

int FactoryInfo::GetFloorRate(int floorID) const {
    if (const FloorInfo* floor = GetFloorInfoFromID(floorID)) return floor->RefFloor->GrindRate;
    // A short factory table: the top floor's rate stands in rather than a crash or a free price.
    engine::Log::Error(fmt::format("Factory {} has no floor {} for its grind rate", FactoryID, floorID));
    return floorDic.empty() ? 0 : std::prev(floorDic.end())->second->RefFloor->GrindRate;
}
