/*
 * Listens for ShowRate messages and opens the rating window when the reported floor and level
 * match an entry in floorLvDic. Init starts the subscription and Clear ends it. ShowRate is a
 * separate step that goes straight to ToolMgr.
 */
#include "progression/RateMgr.h"

#include "framework/ToolMgr.h"
#include "platform/Engine.h"
#include "platform/log/Log.h"
#include "progression/ProgressionWindows.h"

// Floor 1 asks at level 15. The match is exact, so level 14 or 16 does not ask.
RateMgr::RateMgr() : floorLvDic{{1, 15}} {}

void RateMgr::Init() {
    InitMsg();
}

void RateMgr::Clear() {
    ClearMsg();
}

void RateMgr::InitMsg() {
    showRateSub_ = Send::Subscribe(SendType::ShowRate, BroadcastCallBack::Of<&RateMgr::OnShowRate>(this));
}

void RateMgr::ClearMsg() {
    showRateSub_.reset();
}

bool RateMgr::IsRateLevel(int floorID, int lv) const {
    auto it = floorLvDic.find(floorID);
    return it != floorLvDic.end() && it->second == lv;
}

void RateMgr::OnShowRate(const Payload& objs) {
    // The pointer form of any_cast gives null for a wrong type instead of throwing, so a bad
    // payload ends in the log below.
    const int* floorID = objs.size() > 0 ? std::any_cast<int>(&objs[0]) : nullptr;
    const int* lv = objs.size() > 1 ? std::any_cast<int>(&objs[1]) : nullptr;
    if (!floorID || !lv) {
        engine::Log::Error("ShowRate needs [floorID, lv]");
        return;
    }
    if (!IsRateLevel(*floorID, *lv)) return;
    ProgressionWindows::Instance().OpenRate();
}

void RateMgr::ShowRate() {
    // One way to the store's prompt for the whole game.
    ToolMgr::Instance().ShowRate();
}
