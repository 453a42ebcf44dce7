/*
 * Tracks one achievement's progress towards its goal and keeps progress and state in LocalSave
 * under keys built from its index. The constructor reads both back, AddValue raises progress in
 * memory and announces a reached goal, and Complete stores the claim before it has the
 * AchievementInfo check profit.
 */
#include "progression/AchievementData.h"

#include <fmt/format.h>

#include <algorithm>

#include "framework/LocalSave.h"
#include "framework/Send.h"
#include "framework/StoredValue.h"
#include "progression/AchievementInfo.h"

namespace {
// The format arrives as a parameter, so fmt::runtime is needed to skip the compile-time check.
// Index 7 turns "AchievementState_{0}" into "AchievementState_7".
std::string KeyOf(std::string_view format, int index) {
    return fmt::format(fmt::runtime(format), index);
}

AchievementState ReadState(int index) {
    // With nothing stored the default of 1 means Doing.
    int stored = LocalSave::GetInt(KeyOf(AchievementData::ACHIEVEMENT_STATE_KEY, index), 1);
    if (stored < 1 || stored > 3) {
        // A state the game never writes: keep the achievement open rather than lose it.
        engine::Log::Error("AchievementState_" + std::to_string(index) +
                           " unknown: " + std::to_string(stored));
        return AchievementState::Doing;
    }
    return static_cast<AchievementState>(stored);
}
}  // namespace

AchievementData::AchievementData(AchievementInfo* _achInfo, const RefAchievement& _ref)
    : achInfo(_achInfo), refAchievement(_ref) {
    // Progress stops at the goal; below 0 was never made.
    m_curValue = StoredValue::Int(KeyOf(ACHIEVEMENT_CUR_VALUE_KEY, refAchievement.Index), 0, 0,
                                  std::max(0, GetCondition()));
    m_state = ReadState(refAchievement.Index);
}

void AchievementData::SetCurValue(int value) {
    m_curValue = value;
    LocalSave::SetInt(KeyOf(ACHIEVEMENT_CUR_VALUE_KEY, refAchievement.Index), m_curValue);
}

void AchievementData::SetState(AchievementState value) {
    m_state = value;
    LocalSave::SetInt(KeyOf(ACHIEVEMENT_STATE_KEY, refAchievement.Index), static_cast<int>(m_state));
}

// A Difficulty of 1.5 and a Condition of 25 make 37.5, so the goal is 37.
int AchievementData::GetCondition() const {
    float goal = refAchievement.Difficulty * static_cast<float>(refAchievement.Condition);
    return static_cast<int>(goal);
}

void AchievementData::AddValue(AchievementType type, int productID, int value) {
    if (refAchievement.AchievementType != type) return;
    // A ProductID of 0 in the reference data accepts progress from any product.
    if (refAchievement.ProductID != productID && refAchievement.ProductID != 0) return;
    int goal = GetCondition();
    if (m_state != AchievementState::Doing || m_curValue >= goal) return;
    // In memory only; stored with the next save.
    m_curValue += value;
    // Sent once per climb: with a goal of 10, going from 8 to 13 sends it, and the next call
    // returns above.
    if (m_state == AchievementState::Doing && m_curValue >= goal)
        Send::SendMsg(SendType::AchievementCanComplete);
}

bool AchievementData::CanComplete() const {
    return m_state == AchievementState::Doing && m_curValue >= GetCondition();
}

void AchievementData::Complete() {
    if (!CanComplete()) return;
    // Changed before CheckProfit, and a second Complete then returns early.
    SetState(AchievementState::Complete);
    if (achInfo) achInfo->CheckProfit();
}
