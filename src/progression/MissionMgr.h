#pragma once

#include <memory>
#include <vector>

#include "framework/Send.h"
#include "framework/Singleton.h"
#include "progression/MissionData.h"
#include "progression/MissionInfo.h"

// The three mission slots: table missions in table order, each done once, and generated ones
// (play, earn, spend) when the next table mission cannot be shown. Counts the progress reports of
// the bus and announces what the mission window and badge draw.
class MissionMgr : public Singleton<MissionMgr> {
public:
    void Init();
    void InitMsg();
    void Clear();
    void ClearMsg();

    // Bus handler: [MissionType type, double value, int id].
    void MissionValueAdd(const Payload& objs);

    MissionInfo* GetMissionInfo(int index) const;
    MissionData* GetMissionData(int missionID) const;
    // Puts the next mission into the slot; leaves it as it is when none can be chosen.
    void SetMissionInfo(MissionInfo& info);
    // After a slot was paid: refill it and every empty slot, recount.
    void MissionComplete(MissionInfo& info);
    // Start-up runs before the factories, so without their income no earn or spend mission can be
    // made then; once they are up, the slots left empty get their mission.
    void FillEmptySlots();
    // Sends MissionTip when the number of completable slots changed.
    void RefreshMissionTip();

    int CompleteCount = 0;
    std::vector<std::unique_ptr<MissionInfo>> CurMissionList;
    int maxSelectMission = 3;
    std::vector<std::unique_ptr<MissionData>> missionDataList;
    std::vector<MissionType> randomTypeList = {MissionType::PlayTime, MissionType::Earn, MissionType::Spend};

private:
    void InitList();
    void InitCurMission();
    void AddProbes();
    bool TypeOnScreen(MissionType type) const;
    MissionData* FirstIdle() const;
    Send::Subscription valueAddSub_;
};
