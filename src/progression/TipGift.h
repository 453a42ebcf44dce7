#pragma once

#include "progression/TipGiftInfo.h"
#include "progression/TipGroup.h"
#include "refdata/RefEnums.h"

// Cash gifts and treasure chests on two clocks of play time. Nothing of it is saved: the clocks
// and the sure first gift start afresh at every launch.
class TipGift : public TipGroup {
public:
    static constexpr float baseGiftTime = 120.0f;
    static constexpr float baseGoldTime = 180.0f;

    void InitDic() override;
    void m_Update() override;
    // A cash gift: always the first time after launch, then with a chance of one half.
    void RandomTip() override;
    // A treasure chest; the next one's interval shrinks with the chest research.
    void RandomGold();
    // Reaching the cap restarts both clocks.
    void ChangeShowCount(int count) override;

    // The first gift info of that type, or nothing.
    TipGiftInfo* GetGiftTip(TipGiftType type) const;

    float curTime = 0;
    float giftTime = 0;
    float curGoldTime = 0;
    float goldTime = 0;
    bool firstGift = true;
};
