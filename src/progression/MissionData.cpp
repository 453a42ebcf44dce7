#include "progression/MissionData.h"

#include "framework/LocalSave.h"

namespace {
std::string StateKey(int missionID) {
    return std::string(MissionData::MISSION_STATE) + std::to_string(missionID);
}
}  // namespace

MissionData::MissionData(const RefMission& row) : refMission(row) {
    int stored = LocalSave::GetInt(StateKey(refMission.MissionId), 0);
    auto state = static_cast<::MissionState>(stored);
    if (!engine::EnumDefined(state)) {
        // Not a state the game writes: the row waits its turn again; the stored value stays.
        engine::Log::Error(StateKey(refMission.MissionId) + " unknown: " + std::to_string(stored));
        state = ::MissionState::Idle;
    }
    m_state = state;
}

void MissionData::SetMissionState(::MissionState value) {
    m_state = value;
    LocalSave::SetInt(StateKey(refMission.MissionId), static_cast<int>(m_state));
}

void MissionData::Complete() {
    SetMissionState(::MissionState::Complete);
}
