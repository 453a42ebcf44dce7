#pragma once

#include <string_view>

#include "refdata/RefMission.h"

enum class MissionState { Idle = 0, Doing = 1, Complete = 2 };
FT_ENUM_NAMES(MissionState, {MissionState::Idle, "Idle"}, {MissionState::Doing, "Doing"},
              {MissionState::Complete, "Complete"});

// A table mission's run-time state: waiting, on screen, or paid.
class MissionData {
public:
    static constexpr std::string_view MISSION_STATE = "MissionState_";

    explicit MissionData(const RefMission& row);

    ::MissionState MissionState() const { return m_state; }
    // Stored at once.
    void SetMissionState(::MissionState value);
    void Complete();

    RefMission refMission;

private:
    ::MissionState m_state = ::MissionState::Idle;
};
