#include "progression/MissionInfo.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "economy/CurrencyMgr.h"
#include "framework/LocalSave.h"
#include "framework/StoredValue.h"
#include "framework/Util.h"
#include "progression/MissionMgr.h"

MissionInfo::MissionInfo(int index) : MissionIndex(index) {
    m_dataID = LocalSave::GetInt(Key(MISSION_DATA_ID_KEY), 0);
    // MissionMgr must have built its mission list by now. An id that matches no row gives null,
    // and the slot is then read as a generated one.
    missionData = MissionMgr::Instance().GetMissionData(m_dataID);
    RefreshData();
}

std::string MissionInfo::Key(std::string_view prefix) const {
    return std::string(prefix) + std::to_string(MissionIndex);
}

std::string MissionInfo::CounterKey(::MissionType type, int id) {
    std::string key = engine::EnumName(type);
    if (id != 0) key += "_" + std::to_string(id);
    return key;
}

double MissionInfo::Round(double value) {
    // Adding 0.0 turns a negative zero into plain zero: -0.3 rounds to -0.0, which would be stored
    // as "-0".
    return std::nearbyint(value) + 0.0;
}

double MissionInfo::ReadValue(std::string_view key) {
    double value = 0;
    Util::TryDoubleParse(LocalSave::GetString(key, "0"), value);  // unreadable text logs and reads as 0
    return value;
}

void MissionInfo::StoreValue(std::string_view key, double value) {
    LocalSave::SetString(key, fmt::format("{:.0f}", Round(value)));
}

void MissionInfo::RefreshData() {
    std::string progressKey;
    if (missionData) {
        const RefMission& row = missionData->refMission;
        m_targetValue = row.Condition;
        m_reward = std::max(0, row.RewardValue);  // a reward never takes diamonds
        m_type = row.MissionType;
        progressKey = CounterKey(row.MissionType, row.FactorId);
    } else {
        // 0 is an empty slot; a target below 1 could never be met nor replaced, so it reads as
        // empty and start-up fills the slot anew.
        m_targetValue = StoredValue::Amount(Key(MISSION_TARGET_KEY), 0, 0);
        if (m_targetValue > 0 && m_targetValue < 1) {
            engine::Log::Error(Key(MISSION_TARGET_KEY) + " below 1, read as an empty slot");
            m_targetValue = 0;
        }
        m_reward = StoredValue::Int(Key(MISSION_REWARD_KEY), 0, 0, std::numeric_limits<int>::max());
        int stored = LocalSave::GetInt(Key(MISSION_TYPE_KEY), 0);
        m_type = static_cast<::MissionType>(stored);
        if (!engine::EnumDefined(m_type)) {
            engine::Log::Error(Key(MISSION_TYPE_KEY) + " unknown: " + std::to_string(stored));
            m_type = ::MissionType::Null;
        }
        progressKey = Key(MISSION_CUR_KEY);
    }
    // Progress runs from 0 to the target: more adds nothing, less than 0 was never earned.
    double progress = ReadValue(progressKey);
    double bounded = std::isfinite(progress) ? std::clamp(progress, 0.0, std::max(m_targetValue, 0.0)) : 0.0;
    // Past the target is normal play (a shared counter runs on after its mission is met); only a
    // value that was never earned is worth a line.
    if (!(progress >= 0.0))
        engine::Log::Error(fmt::format("{} holds {}, outside 0..{}, read as {}", progressKey, progress,
                                       m_targetValue, bounded));
    m_curValue = bounded;
}

void MissionInfo::SetData(::MissionType type, double target, int reward) {
    // Expects missionData to be null, as CompleteMission leaves it; with a row still attached, the
    // zero progress would not be stored and RefreshData would read the row's goal.
    SetMissionType(type);
    SetTargetValue(target);
    SetReward(reward);
    SetCurValue(0);
    RefreshData();
}

void MissionInfo::SetData(MissionData* data) {
    // Set before SetCurValue, which then leaves the slot's own progress key alone. RefreshData
    // replaces the 0 with the shared counter, so a mission can be complete on arrival: a counter
    // of 12 meets a goal of 10.
    missionData = data;
    SetDataID(data ? data->refMission.MissionId : 0);
    SetCurValue(0);
    RefreshData();
}

void MissionInfo::AddValue(double value) {
    if (missionData) {
        RefreshData();  // the shared counter was just written
        return;
    }
    SetCurValue(m_curValue + value);
}

bool MissionInfo::CanComplete() const {
    // A goal of 0 marks an empty slot, which would otherwise pass as 0 >= 0.
    return m_targetValue > 0 && m_curValue >= m_targetValue;
}

void MissionInfo::CompleteMission() {
    if (!CanComplete()) return;
    // The slot is emptied first: a goal of 0 makes a repeated call return early, and type Null
    // lets MissionMgr offer the same kind again.
    SetTargetValue(0);
    SetMissionType(::MissionType::Null);
    if (missionData) {
        // Marked complete before the refill, so the row is not picked again.
        missionData->Complete();
        missionData = nullptr;
        SetDataID(0);
    }
    CurrencyMgr::Instance().AddDiamond(m_reward);
    // Cleared after paying but before MissionComplete, which may write the next mission's reward
    // into this slot.
    SetReward(0);
    MissionMgr::Instance().MissionComplete(*this);
    Send::SendMsg(SendType::MissionComplete, MissionIndex);
}

std::string MissionInfo::GetDesc() const {
    if (missionData) return missionData->refMission.Desc;
    switch (m_type) {
        case ::MissionType::PlayTime:
            return "Play for {0}m";
        case ::MissionType::Earn:
            return "Earn {0} cash";
        case ::MissionType::Spend:
            return "Spend {0} cash";
        default:
            return "";
    }
}

void MissionInfo::SetDataID(int value) {
    m_dataID = value;
    LocalSave::SetInt(Key(MISSION_DATA_ID_KEY), m_dataID);
}

void MissionInfo::SetCurValue(double value) {
    m_curValue = Round(value);
    // A table mission's progress is its shared counter, not the slot's own.
    if (!missionData) StoreValue(Key(MISSION_CUR_KEY), m_curValue);
}

void MissionInfo::SetTargetValue(double value) {
    m_targetValue = Round(value);
    StoreValue(Key(MISSION_TARGET_KEY), m_targetValue);
}

void MissionInfo::SetReward(int value) {
    m_reward = value;
    LocalSave::SetInt(Key(MISSION_REWARD_KEY), m_reward);
}

void MissionInfo::SetMissionType(::MissionType value) {
    m_type = value;
    LocalSave::SetInt(Key(MISSION_TYPE_KEY), static_cast<int>(m_type));
}
