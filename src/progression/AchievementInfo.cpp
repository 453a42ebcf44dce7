/*
 * Holds one world's achievements, passes events and saves on to each of them, and keeps the sum of
 * their claimed profit.
 */
#include "progression/AchievementInfo.h"

#include "framework/Send.h"

AchievementInfo::AchievementInfo(int _worldID) : worldID(_worldID) {}

void AchievementInfo::InitAchievement(const RefAchievement& row) {
    auto& data = dataList.emplace_back(std::make_unique<AchievementData>(this, row));
    // Adds up stored claims without sending a message, unlike CheckProfit.
    if (data->State() == AchievementState::Complete) TotalProfit += row.Profit;
}

void AchievementInfo::AddAchievement(AchievementType type, int productID, int value) {
    for (auto& data : dataList) data->AddValue(type, productID, value);
}

void AchievementInfo::CheckProfit() {
    float sum = 0.0f;
    for (const auto& data : dataList)
        if (data->State() == AchievementState::Complete) sum += data->refAchievement.Profit;
    // Exact comparison works here: an unchanged set of claims adds the same floats in the same
    // order.
    if (sum != TotalProfit) {
        TotalProfit = sum;
        Send::SendMsg(SendType::AchievementProfitChange);
    }
}

void AchievementInfo::Skip() {
    for (auto& data : dataList)
        if (data->State() == AchievementState::Doing) data->SetState(AchievementState::Skip);
}

void AchievementInfo::SaveData() {
    // Writing back the value already held is what puts AddValue's progress into storage.
    for (auto& data : dataList) data->SetCurValue(data->CurValue());
}
