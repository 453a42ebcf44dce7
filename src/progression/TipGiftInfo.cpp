/*
 * Prices and pays the cash gifts and treasure chests offered by a TipGift group. GetRewardCount
 * draws an amount, and the caller later hands that amount to CollectGift or SellChest, which add
 * it to the player's coins. Recycle then frees the group's place on screen.
 */
#include "progression/TipGiftInfo.h"

#include "economy/CurrencyMgr.h"
#include "economy/FactoryMgr.h"
#include "framework/ToolMgr.h"
#include "progression/TipGift.h"
#include "refdata/RefMap.h"

TipGiftInfo::TipGiftInfo(TipGift* group, const RefTipGift& row) : tipGift(group), refTipGift(row) {
    Init(TipType::Gift);
    canUse = true;
}

void TipGiftInfo::Recycle() {
    canUse = true;
    if (tipGift) tipGift->ChangeShowCount(-1);
}

std::string TipGiftInfo::GetIconStr(bool /*isBtnIcon*/, int _factoryID) const {
    if (refTipGift.TipGiftType == TipGiftType::GoldProduct) {
        // An unknown factory id gives no row and falls through to the default chest icon.
        if (const RefMap* map = RefMap::GetRef(_factoryID)) {
            switch (map->FactoryType) {
                case FactoryType::Chicken:
                case FactoryType::Cow:
                case FactoryType::Sheep:
                    return "Upgrade_Treasure";
            }
        }
    }
    return "chest_16";
}

double TipGiftInfo::GetRewardCount() const {
    // The cash factor is the single-precision 0.3 of the tables' balance, widened.
    const double factor =
        refTipGift.TipGiftType == TipGiftType::GoldProduct ? 3.0 : static_cast<double>(0.3f);
    // At an income of 1000 and a draw of 20, cash is worth about 6000 and a chest 60000. A second
    // call draws again, so the amount shown must be kept and passed on when paying.
    return FactoryMgr::Instance().FactorysPerSecondIncome * ToolMgr::Instance().Range(10, 30) * factor;
}

double TipGiftInfo::CollectGift(double reward, bool watchedAd) const {
    double paid = reward * static_cast<double>(watchedAd ? AD_MUL : 1.0f);
    CurrencyMgr::Instance().AddCoin(paid);
    return paid;
}

double TipGiftInfo::SellChest(double price) const {
    CurrencyMgr::Instance().AddCoin(price);
    return price;
}
