/*
 * Keeps the mission slots filled and feeds them progress from the message bus. Init builds one
 * MissionData per table row, then the slots, and an empty slot takes the first idle table row or,
 * if that cannot be shown, a random mission sized by current income. Each progress report first
 * updates the stored counter of its type, then the slots showing that type, and finally the count
 * of completable slots. Slots point into missionDataList without owning it, so the rows must
 * outlive the slots' use of them.
 */
#include "progression/MissionMgr.h"

#include <algorithm>

#include "economy/EconomyHooks.h"
#include "framework/Probes.h"
#include "framework/ToolMgr.h"

namespace {
// Table rows only count through the floor counters; any other kind could never be finished and
// would hold its slot for good.
bool CanProgress(const RefMission& row) {
    // InitList uses this test only to log a bad row; FirstIdle uses it to skip the row when
    // choosing.
    bool counted = row.MissionType == MissionType::UnlockFactory ||
                   row.MissionType == MissionType::ReachFloor ||
                   row.MissionType == MissionType::ReachFloorAny;
    return counted && row.Condition > 0;
}
}  // namespace

// The order matters: choosing missions reads the table list, and the recount reads the slots.
// Subscribing comes after both, so a report finds the slots in place.
void MissionMgr::Init() {
    InitList();
    InitCurMission();
    RefreshMissionTip();
    InitMsg();
    AddProbes();
}

void MissionMgr::InitList() {
    missionDataList.clear();
    CurMissionList.clear();
    for (const auto& [id, row] : RefMission::cacheMap) {
        if (!CanProgress(row))
            engine::Log::Error("RefMission " + std::to_string(id) + " can never be completed (" +
                               engine::EnumName(row.MissionType) + ", " + std::to_string(row.Condition) +
                               "): not offered");
        // A row that cannot progress is still added, so GetMissionData can find it by id.
        missionDataList.push_back(std::make_unique<MissionData>(row));
    }
}

void MissionMgr::InitCurMission() {
    for (int index = 0; index < maxSelectMission; ++index) {
        auto info = std::make_unique<MissionInfo>(index);
        // Chosen before it joins the list, so only the lower slots hold types already.
        if (info->TargetValue() == 0) SetMissionInfo(*info);
        CurMissionList.push_back(std::move(info));
    }
}

void MissionMgr::InitMsg() {
    valueAddSub_ =
        Send::Subscribe(SendType::MissionValueAdd, BroadcastCallBack::Of<&MissionMgr::MissionValueAdd>(this));
}

void MissionMgr::Clear() {
    ClearMsg();
}

void MissionMgr::ClearMsg() {
    // Only the subscription goes; rows and slots stay until InitList rebuilds them.
    valueAddSub_.reset();
}

void MissionMgr::MissionValueAdd(const Payload& objs) {
    auto type = Arg<MissionType>(objs, 0);
    double value = Arg<double>(objs, 1);
    int id = Arg<int>(objs, 2);
    // UnlockFactory uses one counter for all factories, hence id 0; the floor types replace this
    // key below.
    std::string key = MissionInfo::CounterKey(type, 0);
    switch (type) {
        case MissionType::UnlockFactory:
            // Each report counts as one unlock, whatever value it carries.
            MissionInfo::StoreValue(key, MissionInfo::ReadValue(key) + 1);
            break;
        case MissionType::ReachFloor:
        case MissionType::ReachFloorAny:
            key = MissionInfo::CounterKey(type, id);
            // Floor counters keep the highest level reported. With 20 stored under "ReachFloor_2",
            // a report of 25 stores 25, and a later 22 changes nothing.
            if (value > MissionInfo::ReadValue(key)) MissionInfo::StoreValue(key, value);
            break;
        default:
            break;  // play time, earnings and spending have no shared counter
    }
    // Runs after the counter is stored, because a table mission takes its progress from that
    // counter.
    for (auto& info : CurMissionList)
        if (info->MissionType() == type) info->AddValue(value);
    Send::SendMsg(SendType::MissionValueChange);
    RefreshMissionTip();
}

MissionInfo* MissionMgr::GetMissionInfo(int index) const {
    for (const auto& info : CurMissionList)
        if (info->MissionIndex == index) return info.get();
    return nullptr;
}

MissionData* MissionMgr::GetMissionData(int missionID) const {
    for (const auto& data : missionDataList)
        if (data->refMission.MissionId == missionID) return data.get();
    return nullptr;
}

// Looks at every slot in the list, including one being refilled if it still holds its old type.
bool MissionMgr::TypeOnScreen(MissionType type) const {
    return std::any_of(CurMissionList.begin(), CurMissionList.end(),
                       [type](const auto& info) { return info->MissionType() == type; });
}

MissionData* MissionMgr::FirstIdle() const {
    for (const auto& data : missionDataList)
        if (data->MissionState() == MissionState::Idle && CanProgress(data->refMission)) return data.get();
    return nullptr;
}

void MissionMgr::SetMissionInfo(MissionInfo& info) {
    // Only the next table mission is considered; when its kind is on screen it waits for the next choice.
    MissionData* data = FirstIdle();
    if (data && !TypeOnScreen(data->refMission.MissionType)) {
        // Leaving Idle takes the row out of FirstIdle's search, so the next slot moves on to a
        // later row.
        data->SetMissionState(MissionState::Doing);
        info.SetData(data);
        return;
    }

    double income = EconomyHooks::Instance().FactorysPerSecondIncome();
    std::vector<MissionType> candidates = randomTypeList;
    // With no income an earn or spend target would be 0, which InitCurMission and FillEmptySlots
    // read as an empty slot.
    if (income == 0)
        std::erase_if(candidates,
                      [](MissionType t) { return t == MissionType::Earn || t == MissionType::Spend; });
    std::erase_if(candidates, [this](MissionType t) { return TypeOnScreen(t); });
    if (candidates.empty()) return;

    auto& tools = ToolMgr::Instance();
    MissionType type =
        candidates[static_cast<std::size_t>(tools.Range(0, static_cast<int>(candidates.size())))];
    int r = tools.RangeWithMax(1, 4);
    // Earn and spend: 20 to 50 minutes of the current income; play: 5 to 8 minutes.
    double target = type == MissionType::PlayTime ? r + 4 : income * (r + 1) * 10 * 60;
    // The reward grows with the same draw as the target. At an income of 100 and r = 2, an earn
    // mission asks for 100 * 3 * 600 = 180000 and rewards 4.
    info.SetData(type, target, r + 2);
}

void MissionMgr::MissionComplete(MissionInfo& info) {
    SetMissionInfo(info);
    // Slots that found nothing earlier get another chance now.
    for (auto& slot : CurMissionList)
        if (slot->MissionType() == MissionType::Null) SetMissionInfo(*slot);
    RefreshMissionTip();
}

void MissionMgr::FillEmptySlots() {
    for (auto& slot : CurMissionList)
        if (slot->TargetValue() == 0) SetMissionInfo(*slot);
    RefreshMissionTip();
}

void MissionMgr::RefreshMissionTip() {
    int count = static_cast<int>(std::count_if(CurMissionList.begin(), CurMissionList.end(),
                                               [](const auto& info) { return info->CanComplete(); }));
    if (count == CompleteCount) return;
    // Stored before sending, so a listener that reads CompleteCount gets the new number.
    CompleteCount = count;
    Send::SendMsg(SendType::MissionTip);
}

void MissionMgr::AddProbes() {
    auto& probes = Probes::Instance();
    // One entry per slot: the table mission's id (0 for a generated one), kind, progress, goal, reward.
    probes.Add("missions", [this] {
        // Built on each call from the live slots, so it shows their state at that moment.
        nlohmann::json list = nlohmann::json::array();
        for (const auto& info : CurMissionList)
            list.push_back({{"index", info->MissionIndex},
                            {"id", info->DataID()},
                            {"type", engine::EnumName(info->MissionType())},
                            {"cur", info->CurValue()},
                            {"target", info->TargetValue()},
                            {"reward", info->Reward()}});
        return list;
    });
    probes.Add("missionTip", [this] { return nlohmann::json(CompleteCount); });
}
