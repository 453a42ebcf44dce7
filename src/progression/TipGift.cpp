/*
 * Runs one clock for cash gifts and one for chests, which share a single count of offers on
 * screen. While a slot is free m_Update advances both; a clock that runs out looks for a gift
 * info, takes a slot through ChangeShowCount and sends the offer. A recycled gift gives its slot
 * back through the same method.
 */
#include "progression/TipGift.h"

#include <memory>

#include "platform/Engine.h"
#include "progression/UpgradeMgr.h"
#include "refdata/RefTipGift.h"

void TipGift::InitDic() {
    for (const auto& [index, row] : RefTipGift::cacheMap)
        infoList.push_back(std::make_unique<TipGiftInfo>(this, row));
    goldTime = baseGoldTime;
    // The first gift of a launch waits a little longer than the later ones.
    giftTime = baseGiftTime + 10.0f;
}

void TipGift::m_Update() {
    if (curShowCount < maxShowCount) {
        const float dt = FrameTime();
        curTime += dt;
        if (curTime >= giftTime) {
            curTime = 0;
            giftTime = baseGiftTime;
            RandomTip();
        }
        // If the cash gift above has just filled the cap, curGoldTime was set back to 0, which
        // keeps a chest that was due from passing the cap in the same frame.
        curGoldTime += dt;
        if (curGoldTime >= goldTime) {
            curGoldTime = 0;
            RandomGold();
        }
    }
    for (auto& info : infoList) info->m_Update();
}

void TipGift::RandomTip() {
    const float threshold = firstGift ? 1.0f : 0.5f;
    const float draw = engine::Engine::Current().random().Value();
    // A missed draw looks for a gift of type None; with no such row the turn passes without an
    // offer.
    TipGiftInfo* info = GetGiftTip(draw <= threshold ? TipGiftType::Cash : TipGiftType::None);
    if (!info) return;
    firstGift = false;
    ChangeShowCount(1);
    SendShowTip(info);
}

// A research profit of 0.5 gives 180 - 25 = 155 seconds. The interval is renewed even when no
// chest is found.
void TipGift::RandomGold() {
    // 180 s less 50 s per whole point of the chest research; counts from now.
    goldTime = baseGoldTime + UpgradeMgr::Instance().GetProfit(ProfitType::GoldProduct) / -0.02f;
    TipGiftInfo* info = GetGiftTip(TipGiftType::GoldProduct);
    if (!info) return;
    ChangeShowCount(1);
    SendShowTip(info);
}

void TipGift::ChangeShowCount(int count) {
    TipGroup::ChangeShowCount(count);
    if (curShowCount >= maxShowCount) {
        curTime = 0;
        curGoldTime = 0;
    }
}

TipGiftInfo* TipGift::GetGiftTip(TipGiftType type) const {
    for (const auto& info : infoList) {
        auto* gift = static_cast<TipGiftInfo*>(info.get());
        if (gift->refTipGift.TipGiftType == type) return gift;
    }
    return nullptr;
}
