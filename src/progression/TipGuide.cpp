/*
 * Offers guides one at a time on a play-time clock. Each frame m_Update advances the guides'
 * cool-downs and the shared clock, and when the clock is full it picks at random among the guides
 * that are ready and useful now. Once no guide is wanted any more, a TryResetTipGuide message
 * brings back those that allow it.
 */
#include "progression/TipGuide.h"

#include <memory>
#include <vector>

#include "framework/ToolMgr.h"
#include "refdata/RefTipGuide.h"

void TipGuide::InitDic() {
    for (const auto& [index, row] : RefTipGuide::cacheMap) {
        // The farm guide has nowhere to lead.
        if (row.TipGuideType == TipGuideType::Farm) continue;
        auto info = std::make_unique<TipGuideInfo>();
        info->Init(this, TipType::Guide, row);
        infoList.push_back(std::move(info));
    }
}

void TipGuide::InitMsg() {
    resetSub_ = Send::Subscribe(SendType::TryResetTipGuide,
                                BroadcastCallBack::Of<&TipGuide::OnTryResetTipGuide>(this));
}

void TipGuide::ClearMsg() {
    resetSub_.reset();
}

void TipGuide::m_Update() {
    // While the screen is full or no guide is wanted, both the cool-downs and the shared clock
    // stand still.
    if (curShowCount >= maxShowCount || !IsCanShow()) return;
    for (auto& info : infoList) info->m_Update();
    curRandomTime += FrameTime();
    if (curRandomTime < randomTime) return;
    // Restarted before the search, so a turn that finds no candidate waits another full 120
    // seconds.
    curRandomTime = 0;
    std::vector<TipGuideInfo*> candidates;
    for (const auto& info : infoList) {
        TipGuideInfo* guide = Guide(info);
        // If the guide offered last is the only one ready, this turn offers nothing.
        if (guide != lastGuideInfo && guide->canUse && guide->CheckCanUse() && guide->IsShow())
            candidates.push_back(guide);
    }
    if (candidates.empty()) return;
    lastGuideInfo = candidates[static_cast<std::size_t>(
        ToolMgr::Instance().Range(0, static_cast<int>(candidates.size())))];
    lastGuideInfo->Use();
}

bool TipGuide::IsCanShow() const {
    for (const auto& info : infoList)
        if (Guide(info)->IsShow()) return true;
    return false;
}

void TipGuide::OnTryResetTipGuide(const Payload& /*objs*/) {
    if (IsCanShow()) return;
    for (auto& info : infoList)
        if (info->IsCanReset()) info->Reset();
}
