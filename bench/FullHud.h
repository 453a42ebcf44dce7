#pragma once

#include "framework/Send.h"
#include "progression/CEOMgr.h"
#include "progression/TipMgr.h"

// The HUD at its fullest: two timers, two managers, every tip, and the flying reward.
inline void ShowTheFullHud() {
    Send::SendMsg(SendType::OpenAutoCollect);
    Send::SendMsg(SendType::OpenBoost);
    int hired = 0;
    for (auto& ceo : CEOMgr::Instance().infoList)
        if (hired++ < 2) ceo->Upgrade(true);
    auto& tips = TipMgr::Instance();
    for (auto& t : tips.tipGift.infoList) Send::SendMsg(SendType::ShowTip, t.get());
    Send::SendMsg(SendType::ShowTip, tips.tipGuide.infoList.front().get());
    Send::SendMsg(SendType::ShowFlyReward);
}
