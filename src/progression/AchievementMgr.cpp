/*
 * Groups the achievement table by world and passes game events on to those groups. Init fills
 * infoDic before it subscribes, so a broadcast finds the groups in place. Progress goes to the
 * current world's group, a save goes to every group, and a world change skips the groups with
 * lower ids. Profit is pulled the other way: the hook set in the constructor reads a group's
 * TotalProfit at each call.
 */
#include "progression/AchievementMgr.h"

#include "economy/EconomyHooks.h"
#include "economy/ProgressionHooks.h"
#include "framework/Probes.h"
#include "refdata/RefAchievement.h"

AchievementMgr::AchievementMgr() {
    ProgressionHooks::Instance().achievementProfit = [](int worldID) {
        return Instance().GetProfit(worldID);
    };
}

void AchievementMgr::Init() {
    InitDic();
    InitMsg();
    // The current world's achievements: progress, goal and state.
    Probes::Instance().Add("achievements", [this] {
        nlohmann::json list = nlohmann::json::array();
        for (const AchievementData* data : GetDataList())
            list.push_back({{"index", data->refAchievement.Index},
                            {"cur", data->CurValue()},
                            {"goal", data->GetCondition()},
                            {"state", engine::EnumName(data->State())}});
        return list;
    });
}

void AchievementMgr::InitDic() {
    for (const auto& [index, row] : RefAchievement::cacheMap) {
        auto it = infoDic.find(row.WorldID);
        // A world's group is made at its first row and later rows join it, so the rows of one
        // world need not be adjacent in the table.
        if (it == infoDic.end())
            it = infoDic.insert({row.WorldID, std::make_unique<AchievementInfo>(row.WorldID)}).first;
        it->second->InitAchievement(row);
    }
}

void AchievementMgr::InitMsg() {
    subs_.push_back(Send::Subscribe(SendType::AddAchievement,
                                    BroadcastCallBack::Of<&AchievementMgr::OnAddAchievement>(this)));
    subs_.push_back(
        Send::Subscribe(SendType::SaveGame, BroadcastCallBack::Of<&AchievementMgr::OnSaveGame>(this)));
    subs_.push_back(
        Send::Subscribe(SendType::WorldChange, BroadcastCallBack::Of<&AchievementMgr::OnWorldChange>(this)));
}

void AchievementMgr::Clear() {
    ClearMsg();
}

void AchievementMgr::ClearMsg() {
    subs_.clear();
}

float AchievementMgr::GetProfit(int worldID) const {
    auto it = infoDic.find(worldID);
    return it == infoDic.end() ? 0.0f : it->second->TotalProfit;
}

std::vector<AchievementData*> AchievementMgr::GetDataList() const {
    std::vector<AchievementData*> list;
    int current = EconomyHooks::Instance().CurWorldID();
    for (const auto& [worldID, info] : infoDic) {
        // Worlds behind the current one are left out, and ids from 103 up are listed only while
        // current. With current 101, worlds 101 and 102 pass but 103 does not; with current 104,
        // only 104 passes.
        if (worldID < current || !(worldID < 103 || worldID == current)) continue;
        // The pointers are borrowed; the groups in infoDic keep ownership.
        for (const auto& data : info->dataList) list.push_back(data.get());
    }
    return list;
}

int AchievementMgr::GetCanCompleteCount() const {
    auto it = infoDic.find(EconomyHooks::Instance().CurWorldID());
    if (it == infoDic.end()) return 0;
    int count = 0;
    for (const auto& data : it->second->dataList)
        if (data->CanComplete()) ++count;
    return count;
}

void AchievementMgr::Skip(int worldID) {
    // Strictly lower ids only: Skip(103) touches 101 and 102 and leaves 103 as it is.
    for (auto& [id, info] : infoDic)
        if (id < worldID) info->Skip();
}

void AchievementMgr::SaveData() {
    for (auto& [id, info] : infoDic) info->SaveData();
}

void AchievementMgr::OnAddAchievement(const Payload& objs) {
    auto type = Arg<AchievementType>(objs, 0);
    int productID = Arg<int>(objs, 1);
    int value = Arg<int>(objs, 2);
    auto it = infoDic.find(EconomyHooks::Instance().CurWorldID());
    // Progress made in a world without achievements is dropped.
    if (it == infoDic.end()) return;
    it->second->AddAchievement(type, productID, value);
}

void AchievementMgr::OnSaveGame(const Payload& /*objs*/) {
    SaveData();
}

void AchievementMgr::OnWorldChange(const Payload& objs) {
    Skip(Arg<int>(objs, 0));
}
