#pragma once

#include <string>
#include <string_view>

#include "progression/MissionData.h"

// One of the mission slots: a table mission (progress from its shared counter) or a generated one
// (progress of its own). Every setter stores at once.
class MissionInfo {
public:
    static constexpr std::string_view MISSION_DATA_ID_KEY = "MissionDataID_";
    static constexpr std::string_view MISSION_CUR_KEY = "MissionCur_";
    static constexpr std::string_view MISSION_TARGET_KEY = "MissionTarget_";
    static constexpr std::string_view MISSION_REWARD_KEY = "MissionReward_";
    static constexpr std::string_view MISSION_TYPE_KEY = "MissionType_";

    // Loads the slot's stored mission.
    explicit MissionInfo(int index);

    // Re-reads target, reward, type and progress from the row or the stored fields; stores nothing.
    void RefreshData();
    // A generated mission with fresh progress.
    void SetData(::MissionType type, double target, int reward);
    // A table mission; its progress is the shared counter.
    void SetData(MissionData* data);
    void AddValue(double value);
    bool CanComplete() const;
    // Pays the reward and lets the manager refill the slot; nothing when the goal is not reached.
    // The mission window's collect button (MissionView) calls this.
    void CompleteMission();
    // The description format; the window fills in the numbers.
    std::string GetDesc() const;

    int DataID() const { return m_dataID; }
    void SetDataID(int value);
    double CurValue() const { return m_curValue; }
    void SetCurValue(double value);
    double TargetValue() const { return m_targetValue; }
    void SetTargetValue(double value);
    int Reward() const { return m_reward; }
    void SetReward(int value);
    ::MissionType MissionType() const { return m_type; }
    void SetMissionType(::MissionType value);

    // The counter key of a table mission's type: "ReachFloor_2", "UnlockFactory".
    static std::string CounterKey(::MissionType type, int id);
    // Nearest whole number, halves to even.
    static double Round(double value);
    // Stored amounts are whole-number text; a missing key reads as 0.
    static double ReadValue(std::string_view key);
    static void StoreValue(std::string_view key, double value);

    const int MissionIndex;
    MissionData* missionData = nullptr;  // owned by MissionMgr

private:
    std::string Key(std::string_view prefix) const;

    int m_dataID = 0;
    double m_curValue = 0;
    double m_targetValue = 0;
    int m_reward = 0;
    ::MissionType m_type = ::MissionType::Null;
};
