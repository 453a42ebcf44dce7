#pragma once

#include <map>

#include "framework/Send.h"
#include "framework/Singleton.h"

// The one-time request to rate the game, asked when the first floor reaches its level early on.
class RateMgr : public Singleton<RateMgr> {
public:
    RateMgr();

    void Init();
    void InitMsg();
    void Clear();
    void ClearMsg();

    // Whether an upgrade of this floor to this level asks for a rating.
    bool IsRateLevel(int floorID, int lv) const;
    // Payload [int floorID, int lv].
    void OnShowRate(const Payload& objs);
    // Hands the request to the store's own rating dialog.
    void ShowRate();

    // Floor id -> the level at which the player is asked.
    std::map<int, int> floorLvDic;

private:
    Send::Subscription showRateSub_;
};
