#pragma once

#include <string_view>

#include "refdata/RefAchievement.h"
#include "refdata/RefEnums.h"

enum class AchievementState { Doing = 1, Skip = 2, Complete = 3 };
FT_ENUM_NAMES(AchievementState, {AchievementState::Doing, "Doing"}, {AchievementState::Skip, "Skip"},
              {AchievementState::Complete, "Complete"});

class AchievementInfo;

// One achievement of a world: its progress and whether it was claimed.
class AchievementData {
public:
    static constexpr std::string_view ACHIEVEMENT_CUR_VALUE_KEY = "AchievementCurValue_{0}";
    static constexpr std::string_view ACHIEVEMENT_STATE_KEY = "AchievementState_{0}";

    AchievementData(AchievementInfo* _achInfo, const RefAchievement& _ref);

    int CurValue() const { return m_curValue; }
    // Stored at once; progress itself is only stored on save.
    void SetCurValue(int value);
    AchievementState State() const { return m_state; }
    void SetState(AchievementState value);

    // The goal: Difficulty × Condition in single precision, truncated.
    int GetCondition() const;
    void AddValue(AchievementType type, int productID, int value);
    bool CanComplete() const;
    // Claims a reached goal and raises the world's profit.
    void Complete();

    AchievementInfo* achInfo;
    RefAchievement refAchievement;

private:
    friend class AchievementInfo;
    int m_curValue = 0;
    AchievementState m_state = AchievementState::Doing;
};
