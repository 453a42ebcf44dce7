#pragma once

#include <string>

#include "progression/TipInfo.h"
#include "refdata/RefTipGift.h"

class TipGift;

// A gift offer: cash or a treasure chest, worth some seconds of the total income. Never marked
// used, so the same gift may be on screen twice.
class TipGiftInfo : public TipInfo {
public:
    TipGiftInfo(TipGift* group, const RefTipGift& row);

    void Use() override {}
    // Gives the group's slot back.
    void Recycle() override;
    void m_Update() override {}
    std::string GetIconStr(bool isBtnIcon, int _factoryID) const override;

    // 10..29 x 0.3 seconds of income for cash, 10..29 x 3 seconds for a chest; drawn anew each call.
    double GetRewardCount() const;
    // Pays a cash gift worth `reward`: once, or AD_MUL times after a watched ad. Returns the cash paid.
    double CollectGift(double reward, bool watchedAd) const;
    // Pays the chest's sale price. Returns the cash paid.
    double SellChest(double price) const;

    static constexpr float AD_MUL = 10.0f;

    TipGift* tipGift = nullptr;
    RefTipGift refTipGift;
};
