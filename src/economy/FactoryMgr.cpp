/*
 * Loads the saved world and factory, builds a FactoryInfo for each factory named in the floor
 * table, then drives them by frame and by messages from the Send bus. Init has a fixed order: the
 * world row first, the factories next, and then the current factory id is checked against both
 * before profits are refreshed. Update ticks production and after it the boost and auto-collect
 * timers. Income flows upward: each factory caches its own income per second, and the sum is
 * cached here for the hooks and probes, so a change below shows only after the matching refresh
 * has run.
 */
#include "economy/FactoryMgr.h"

#include <fmt/format.h>

#include <charconv>
#include <vector>

#include "economy/EconomyHooks.h"
#include "economy/ProgressionHooks.h"
#include "economy/VictimInfo.h"
#include "framework/LocalSave.h"
#include "framework/Probes.h"
#include "platform/Engine.h"
#include "platform/core/Enum.h"
#include "platform/log/Log.h"
#include "refdata/RefFloor.h"
#include "refdata/RefMap.h"
#include "refdata/RefWorld.h"

void FactoryMgr::Init() {
    m_curFactoryID = LocalSave::GetInt(CURRENT_FACTORY_ID_KEY, 1);
    m_curWorldID = LocalSave::GetInt(CUR_WORLD_ID_KEY, 100);
    // A world the tables do not have is the first one (the stored id stays until the next write).
    if (!RefWorld::cacheMap.Contains(m_curWorldID) && !RefWorld::cacheMap.empty()) {
        int first = RefWorld::cacheMap.begin()->second.Index;
        engine::Log::Error(
            fmt::format("{} holds {}, no such world, read as {}", CUR_WORLD_ID_KEY, m_curWorldID, first));
        m_curWorldID = first;
    }
    InitRefWorld();
    maxWorldID = 0;
    // Keeps the Index of the last row visited, so this is the highest world only while the table
    // runs in ascending order.
    for (const auto& [index, row] : RefWorld::cacheMap) maxWorldID = row.Index;
    AddHooks();
    InitDic();
    // Reads both m_refWorld and factoryDic, so it has to stay after InitRefWorld and InitDic.
    CheckCurFactory();
    RefreshProfit();
    AddProbes();
    InitMsg();
}

void FactoryMgr::CheckCurFactory() {
    // The game only ever stands on an existing factory of the current world.
    auto known = [this](int id) {
        return factoryDic.contains(id) &&
               (!m_refWorld || (id >= m_refWorld->StartFactory && id <= m_refWorld->EndFactory));
    };
    // With no factories at all there is nothing to fall back to, so the id is left as it is.
    if (factoryDic.empty() || known(m_curFactoryID)) return;
    int first = m_refWorld && factoryDic.contains(m_refWorld->StartFactory) ? m_refWorld->StartFactory
                                                                            : factoryDic.begin()->first;
    engine::Log::Error(fmt::format("{} holds {}, no such factory in world {}, read as {}",
                                   CURRENT_FACTORY_ID_KEY, m_curFactoryID, m_curWorldID, first));
    // Corrected in memory only: nothing is saved and no FactoryChange is sent. With a world
    // spanning factories 11 to 20 and a saved id of 5, the game stands on 11.
    m_curFactoryID = first;
}

void FactoryMgr::InitRefWorld() {
    m_refWorld = RefWorld::GetRef(m_curWorldID);
}

void FactoryMgr::InitDic() {
    tsl::ordered_map<int, std::vector<const RefFloor*>> groups;
    // The groups hold pointers into RefFloor::cacheMap, and a FloorInfo holds on to its row, so
    // the table has to stay in place as long as the factories do. The ordered map keeps factories
    // in the order they first appear in the table.
    for (const auto& [id, row] : RefFloor::cacheMap) groups[row.Factory].push_back(&row);
    // insert_or_assign destroys a factory already stored under the same id, so the cached raw
    // pointer is dropped first; otherwise UpdateInfo could tick a deleted object.
    shownFactory_ = nullptr;
    for (const auto& [factoryID, rows] : groups)
        factoryDic.insert_or_assign(factoryID, std::make_unique<FactoryInfo>(factoryID, rows));
    RefreshTotalPerSecondIncome();
}

void FactoryMgr::AddHooks() {
    // The progression managers and the play-time clock read the world and the income from here.
    // A stand-in already supplied (a test driving the clock without floors) is left in place.
    auto& hooks = EconomyHooks::Instance();
    if (!hooks.curWorldID) hooks.curWorldID = [this] { return m_curWorldID; };
    if (!hooks.totalPerSecondIncome) hooks.totalPerSecondIncome = [this] { return FactorysPerSecondIncome; };
    if (!hooks.maxFloorCount)
        hooks.maxFloorCount = [this] {
            // Tests the dictionary directly instead of calling GetFacotryInfoFromID, which would
            // log an error for an id that is not there.
            const FactoryInfo* current =
                factoryDic.contains(m_curFactoryID) ? factoryDic.at(m_curFactoryID).get() : nullptr;
            return current ? current->MAX_FLOOR_COUNT : 10;
        };
}

// Appends to subs_ without looking at what it holds, so a second call needs ClearMsg before it, or
// each message ends up with two subscriptions.
void FactoryMgr::InitMsg() {
    subs_.push_back(
        Send::Subscribe(SendType::SaveGame, BroadcastCallBack::Of<&FactoryMgr::OnSaveGame>(this)));
    subs_.push_back(
        Send::Subscribe(SendType::OpenBoost, BroadcastCallBack::Of<&FactoryMgr::OnOpenBoost>(this)));
    subs_.push_back(
        Send::Subscribe(SendType::CEOUpgrade, BroadcastCallBack::Of<&FactoryMgr::OnCEOUpgrade>(this)));
    subs_.push_back(Send::Subscribe(SendType::ResearchRefresh,
                                    BroadcastCallBack::Of<&FactoryMgr::OnUpgradeRefresh>(this)));
    subs_.push_back(Send::Subscribe(SendType::OfflineTimeGain,
                                    BroadcastCallBack::Of<&FactoryMgr::OnOfflineTimeGain>(this)));
    subs_.push_back(Send::Subscribe(SendType::OpenAutoCollect,
                                    BroadcastCallBack::Of<&FactoryMgr::OnOpenAutoCollect>(this)));
    subs_.push_back(Send::Subscribe(SendType::TrySetTotalSecondIncome,
                                    BroadcastCallBack::Of<&FactoryMgr::OnTrySetTotalSecondIncome>(this)));
    subs_.push_back(Send::Subscribe(SendType::AchievementProfitChange,
                                    BroadcastCallBack::Of<&FactoryMgr::OnAchievementProfitChange>(this)));
}

void FactoryMgr::ClearMsg() {
    subs_.clear();
}

void FactoryMgr::Clear() {
    ClearMsg();
}

// The id is stored and saved before the message goes out, so a listener that asks for CurFactoryID
// already gets the new one.
void FactoryMgr::SetCurFactoryID(int value) {
    m_curFactoryID = value;
    LocalSave::SetInt(CURRENT_FACTORY_ID_KEY, value);
    Send::SendMsg(SendType::FactoryChange);
}

// Leaves m_refWorld alone; a caller that changes the world has to move the row too, as
// EnterNextWorld does.
void FactoryMgr::SetCurWorldID(int value) {
    m_curWorldID = value;
    LocalSave::SetInt(CUR_WORLD_ID_KEY, value);
}

// ---- per frame -----------------------------------------------------------------------------

void FactoryMgr::Update() {
    float dt = engine::Engine::Current().time().deltaTime();
    // Production runs before the timers, so the frame in which a boost expires is still simulated
    // at the boosted speed.
    UpdateInfo();
    UpdateBoost(dt);
    UpdateAutoCollect(dt);
}

void FactoryMgr::UpdateInfo() {
    float speedMul = GetBoostSpeedMul();
    if (m_refWorld) {
        // Only the factory on screen produces; the others earn through offline gains.
        if (!shownFactory_ || shownFactoryID_ != m_curFactoryID) {
            auto it = factoryDic.find(m_curFactoryID);
            shownFactory_ = it != factoryDic.end() ? it->second.get() : nullptr;
            shownFactoryID_ = m_curFactoryID;
        }
        if (shownFactory_) shownFactory_->Update(speedMul);
        return;
    }
    // Without a world row there is no single factory to favour, so all of them are ticked.
    for (auto& [id, factory] : factoryDic) factory->Update(speedMul);
}

float FactoryMgr::BoostDuration() const {
    // The research value counts in steps of profitTime: a value of 2 gives 300 + 2 * 60 = 420
    // seconds.
    return MAX_BOOST_TIME + ProgressionHooks::Instance().UpgradeProfit(ProfitType::BoostTime) * profitTime;
}

float FactoryMgr::CollectDuration() const {
    return MAX_COLLEC_TIME +
           ProgressionHooks::Instance().UpgradeProfit(ProfitType::AutoCollectTime) * profitTime;
}

void FactoryMgr::UpdateBoost(float dt) {
    if (!BoostOpen) return;
    boostTime += dt;
    if (boostTime >= BoostDuration()) {
        // The flag falls before the message is sent, so listeners that ask for GetBoostSpeedMul
        // already get 1.
        BoostOpen = false;
        boostTime = 0;
        Send::SendMsg(SendType::SpeedBoostOpen, false);
    }
}

void FactoryMgr::UpdateAutoCollect(float dt) {
    if (!AutoCollect) return;
    collectTime += dt;
    // lastCollectTime is the reading of collectTime at the last sweep. With the default offset of
    // 1 second, a 2.5 second frame makes one sweep, not two; nothing is lost, because a sweep
    // collects whatever has piled up.
    if (collectTime - lastCollectTime >= offsetCollectTime) {
        lastCollectTime = collectTime;
        TotalCollect();
    }
    // Checked after the sweep, so the frame that ends auto-collect can still collect. Both clocks
    // are reset together, because a stale lastCollectTime would hold back the first sweeps of the
    // next run.
    if (collectTime >= CollectDuration()) {
        collectTime = 0;
        lastCollectTime = 0;
        AutoCollect = false;
        Send::SendMsg(SendType::AutoCollectOpen, false);
    }
}

void FactoryMgr::TotalCollect() {
    for (auto& [id, factory] : factoryDic)
        if (!m_refWorld || (id >= m_refWorld->StartFactory && id <= m_refWorld->EndFactory))
            factory->CollectCoin();
    // One message covers the whole sweep and names only the current factory, although the other
    // factories of the world were collected as well.
    Send::SendMsg(SendType::FactoryCoinChange, m_curFactoryID);
}

// ---- queries -------------------------------------------------------------------------------

FactoryInfo* FactoryMgr::GetFacotryInfoFromID(int factoryID) const {
    auto it = factoryDic.find(factoryID);
    if (it == factoryDic.end()) {
        engine::Log::Error("FactoryInfo is null: " + std::to_string(factoryID));
        return nullptr;
    }
    return it->second.get();
}

// Takes the first row whose EndFactory reaches the id, which relies on ascending rows. With worlds
// ending at 10 and 20, factory 12 falls in the second. An id beyond the last world yields the last
// row, and an empty table yields 0.
int FactoryMgr::GetWorldID(int factoryID) const {
    int last = 0;
    for (const auto& [index, row] : RefWorld::cacheMap) {
        if (row.EndFactory >= factoryID) return row.Index;
        last = row.Index;
    }
    return last;
}

const RefMap* FactoryMgr::GetMapFromID(int id) const {
    return RefMap::GetRef(id);
}

// Returns 0 for "no such factory". Going back stops at the world's first factory: with
// StartFactory 11 and current 11, the candidate 10 is not above 10, so the answer is 0. Going
// forward also requires the current factory to be unlocked.
int FactoryMgr::GetNextFactoryID(bool isNext) const {
    if (!isNext) {
        int candidate = m_curFactoryID - 1;
        int floor = m_refWorld ? m_refWorld->StartFactory - 1 : 0;
        return candidate > floor ? candidate : 0;
    }
    // Without a world the number of factories serves as the highest id, which assumes ids running
    // from 1 without gaps.
    int upper = m_refWorld ? m_refWorld->EndFactory : static_cast<int>(factoryDic.size());
    int candidate = m_curFactoryID + 1;
    if (candidate > upper || !factoryDic.contains(candidate)) return 0;
    auto current = factoryDic.find(m_curFactoryID);
    if (current == factoryDic.end() || !current->second->IsUnlock()) return 0;
    return candidate;
}

int FactoryMgr::GetUnlcokFloorCount() const {
    auto it = factoryDic.find(m_curFactoryID);
    if (it == factoryDic.end()) return 0;
    int count = 0;
    for (const auto& [id, floor] : it->second->FloorDic())
        if (floor->State == FloorState::Unlock) ++count;
    return count;
}

// Whole seconds left, with the fraction cut off. While auto-collect is off collectTime is 0, so
// this gives the full duration.
int FactoryMgr::GetCollectTime() const {
    return static_cast<int>(CollectDuration() - collectTime);
}

int FactoryMgr::GetBoostTime() const {
    return static_cast<int>(BoostDuration() - boostTime);
}

int FactoryMgr::GetPointCount() const {
    // Only the world map asks, and only with a world; without one there are no points.
    if (!m_refWorld) return 0;
    // Both ends belong to the world, hence the + 1: factories 11 to 20 make 10 points.
    return m_refWorld->EndFactory + 1 - m_refWorld->StartFactory;
}

bool FactoryMgr::IsFactoryInfoComplete(int index) const {
    // The index counts from zero within the world: index 2 in a world starting at factory 11 is
    // factory 13.
    int id = (m_refWorld ? m_refWorld->StartFactory : 1) + index;
    auto it = factoryDic.find(id);
    if (it == factoryDic.end()) {
        engine::Log::Error("factoryInfo is null : " + std::to_string(id));
        return false;
    }
    return it->second->IsCompleted();
}

int FactoryMgr::GetPortalID() const {
    if (!m_refWorld) {
        engine::Log::Error("refWorld is Null");
        return 100;
    }
    return m_refWorld->Index;
}

bool FactoryMgr::IShowPortalworld() const {
    if (!m_refWorld) {
        engine::Log::Error("RefWorld is null!");
        return false;
    }
    return GetNextFactoryID(true) == 0 && m_curFactoryID == m_refWorld->EndFactory && !InPortal &&
           m_curWorldID < maxWorldID;
}

bool FactoryMgr::IsLastFloorCanUnlock() const {
    auto it = factoryDic.find(m_curFactoryID);
    if (it == factoryDic.end()) return false;
    FloorInfo* next = it->second->GetLastFloor(false);
    // An unlock time below 1 means no construction wait has been started, so a floor already being
    // built does not count.
    return next && next->CanUnlock() && next->UnlockTime() < 1;
}

// ---- commands ------------------------------------------------------------------------------

void FactoryMgr::RefreshTotalPerSecondIncome() {
    double sum = 0;
    // Adds up cached figures and recomputes none of them, so RefreshSecondIncome must have run on
    // any factory whose floors changed.
    for (const auto& [id, factory] : factoryDic) sum += factory->FloorsPerSecondIncome;
    FactorysPerSecondIncome = sum;
}

void FactoryMgr::RefreshProfit() {
    for (auto& [id, factory] : factoryDic) factory->RefreshProfit();
    RefreshIncomeAfterGainChange();
}

void FactoryMgr::RefreshIncomeAfterGainChange() {
    // New gains change the income per second at once, not only at the next floor upgrade: time
    // warps, offline earnings and the missions read it.
    for (auto& [id, factory] : factoryDic) factory->RefreshSecondIncome();
    RefreshTotalPerSecondIncome();
}

void FactoryMgr::EnterNextWorld() {
    // The row is looked up before anything is written, so a missing world changes neither the save
    // nor the state. World ids are taken to be consecutive.
    const ::RefWorld* next = RefWorld::GetRef(m_curWorldID + 1);
    if (!next) {
        // No row for the next world: staying put keeps a valid world rather than a null one.
        engine::Log::Error("EnterNextWorld: no world " + std::to_string(m_curWorldID + 1));
        return;
    }
    SetCurWorldID(m_curWorldID + 1);
    m_refWorld = next;
    // Sent while m_curFactoryID still names a factory of the old world; the new factory id travels
    // in the message, and FactoryChange follows from the next call.
    Send::SendMsg(SendType::WorldChange, m_refWorld->StartFactory);
    SetCurFactoryID(m_refWorld->StartFactory);
}

void FactoryMgr::UnlockAll() {
    for (auto& [id, factory] : factoryDic) factory->UnlockAll();
    Send::SendMsg(SendType::RefreshNewWorld);
}

// ---- bus handlers --------------------------------------------------------------------------

void FactoryMgr::OnSaveGame(const Payload&) {
    for (const auto& [id, factory] : factoryDic) factory->SaveData();
}

void FactoryMgr::OnOpenBoost(const Payload&) {
    // Opening a boost while one is running restarts the clock at zero; the remaining time is not
    // added.
    boostTime = 0;
    BoostOpen = true;
    Send::SendMsg(SendType::SpeedBoostOpen, true);
}

void FactoryMgr::OnCEOUpgrade(const Payload&) {
    for (auto& [id, factory] : factoryDic) factory->RefreshFloorData();
    RefreshIncomeAfterGainChange();
}

void FactoryMgr::OnUpgradeRefresh(const Payload&) {
    RefreshProfit();
}

void FactoryMgr::OnOfflineTimeGain(const Payload& objs) {
    std::int64_t offTime = Arg<std::int64_t>(objs, 0);
    for (auto& [id, factory] : factoryDic) factory->OffTimeGain(offTime);
}

void FactoryMgr::OnOpenAutoCollect(const Payload&) {
    AutoCollect = true;
    collectTime = 0;
    lastCollectTime = 0;
    // Sweeps at once, so the player does not wait out the first offsetCollectTime.
    TotalCollect();
    Send::SendMsg(SendType::AutoCollectOpen, true);
}

void FactoryMgr::OnTrySetTotalSecondIncome(const Payload&) {
    // Summing is enough here: UpgradeSuccess refreshes the income of the floor's own factory
    // before it sends this message.
    RefreshTotalPerSecondIncome();
}

void FactoryMgr::OnAchievementProfitChange(const Payload&) {
    RefreshProfit();
}

// ---- probes --------------------------------------------------------------------------------

const FloorInfo* FactoryMgr::FindFloor(int floorID) const {
    for (const auto& [id, factory] : factoryDic)
        if (const FloorInfo* floor = factory->GetFloorInfoFromID(floorID)) return floor;
    return nullptr;
}

namespace {
// Takes an integer off the front of the text and leaves the rest in place: "12.level" gives 12 and
// leaves ".level". Without leading digits, or with a number too large for int, it returns nothing
// and the text is unchanged.
std::optional<int> LeadingInt(std::string_view& text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{}) return std::nullopt;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return value;
}
}  // namespace

void FactoryMgr::AddProbes() {
    auto& probes = Probes::Instance();
    probes.Add("factory", [this] { return nlohmann::json(m_curFactoryID); });
    probes.Add("world", [this] { return nlohmann::json(m_curWorldID); });
    probes.Add("income", [this] { return nlohmann::json(FactorysPerSecondIncome); });
    probes.Add("speedBoost", [this] { return nlohmann::json(BoostOpen); });
    probes.Add("autoCollect", [this] { return nlohmann::json(AutoCollect); });
    probes.AddFamily("coin.", [this](std::string_view rest) -> std::optional<nlohmann::json> {
        auto id = LeadingInt(rest);
        // Text after the number is refused, so "coin.3" is answered and "coin.3x" is not.
        if (!id || !rest.empty()) return std::nullopt;
        auto it = factoryDic.find(*id);
        if (it == factoryDic.end()) return std::nullopt;
        return nlohmann::json(it->second->Coin());
    });
    probes.AddFamily("floor.", [this](std::string_view rest) -> std::optional<nlohmann::json> {
        auto id = LeadingInt(rest);
        if (!id) return std::nullopt;
        const FloorInfo* floor = FindFloor(*id);
        if (!floor) return std::nullopt;
        if (rest == ".level") return nlohmann::json(floor->Level());
        if (rest == ".state") return nlohmann::json(engine::EnumName(floor->State));
        if (rest == ".prestige") return nlohmann::json(floor->PrestigeLv());
        if (rest == ".upgradeCost") return nlohmann::json(floor->GetUpgradeCost());
        if (rest == ".unlockCost") return nlohmann::json(floor->GetUnlockCost());
        return std::nullopt;
    });
    // The victim line of a factory: "victim.<factory id>.level", ".interval" (seconds between
    // victims), ".upgradeCost".
    probes.AddFamily("victim.", [this](std::string_view rest) -> std::optional<nlohmann::json> {
        auto id = LeadingInt(rest);
        if (!id) return std::nullopt;
        auto it = factoryDic.find(*id);
        // A factory may have no victim line, so the pointer is tested before it is dereferenced
        // below.
        if (it == factoryDic.end() || !it->second->victimInfo) return std::nullopt;
        const VictimInfo& line = *it->second->victimInfo;
        if (rest == ".level") return nlohmann::json(line.Level());
        if (rest == ".interval") return nlohmann::json(line.productTime);
        if (rest == ".upgradeCost") return nlohmann::json(line.GetUpgradeCost());
        return std::nullopt;
    });
}
