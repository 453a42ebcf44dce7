#include "progression/TipGroup.h"

#include <algorithm>

#include "framework/Send.h"
#include "framework/ToolMgr.h"
#include "platform/Engine.h"

void TipGroup::Init() {
    InitDic();
    InitMsg();
}

void TipGroup::RandomTip() {
    std::vector<TipInfo*> usable;
    for (const auto& info : infoList)
        if (info->canUse) usable.push_back(info.get());
    if (usable.empty()) return;
    TipInfo* pick =
        usable[static_cast<std::size_t>(ToolMgr::Instance().Range(0, static_cast<int>(usable.size())))];
    pick->Use();
    ChangeShowCount(1);
    SendShowTip(pick);
}

void TipGroup::ChangeShowCount(int count) {
    // A window recycled twice must not lift the cap.
    curShowCount = std::max(0, curShowCount + count);
}

float TipGroup::FrameTime() {
    return engine::Engine::Current().time().deltaTime();
}

void TipGroup::SendShowTip(TipInfo* info) {
    // The HUD's TipPanelProxy joins here, as the listener that puts the offer's button up.
    Send::SendMsg(SendType::ShowTip, info);
}
