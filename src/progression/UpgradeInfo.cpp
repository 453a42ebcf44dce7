/*
 * Turns one research row and its saved level into a price, an offer and a bonus. The constructor
 * reads the level from the local save and SetLv writes each change back. GetCost drives both
 * CanUpgrade and the payment in Upgrade, and for Common items it asks UpgradeMgr for the summed
 * research discount, so the manager's items influence each other's prices.
 */
#include "progression/UpgradeInfo.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "economy/CurrencyMgr.h"
#include "economy/EconomyHooks.h"
#include "framework/LocalSave.h"
#include "framework/NumberText.h"
#include "framework/Send.h"
#include "framework/StoredValue.h"
#include "framework/TextOf.h"
#include "progression/UpgradeMgr.h"
#include "refdata/RefLanguage.h"
#include "refdata/RefWorld.h"

namespace {

std::string LvKey(int index) {
    return fmt::format(fmt::runtime(UpgradeInfo::UPGRADE_LV_KEY), index);
}

}  // namespace

UpgradeInfo::UpgradeInfo(const RefUpgrade& _refUpgrade) : refUpgrade(_refUpgrade) {
    m_Lv = StoredValue::Int(LvKey(refUpgrade.Index), 0, 0, refUpgrade.Max);
}

// Saves the value as given; keeping it between 0 and Max is up to the caller.
void UpgradeInfo::SetLv(int value) {
    m_Lv = value;
    LocalSave::SetInt(LvKey(refUpgrade.Index), m_Lv);
}

bool UpgradeInfo::IsMax() const {
    return Lv() >= refUpgrade.Max;
}

float UpgradeInfo::GetLvProgress() const {
    // A maximum of 0 counts as complete, which also avoids dividing by zero.
    return refUpgrade.Max > 0 ? static_cast<float>(Lv()) / static_cast<float>(refUpgrade.Max) : 1.0f;
}

bool UpgradeInfo::IsUnLock() const {
    return refUpgrade.WorldID == 0 || refUpgrade.WorldID == EconomyHooks::Instance().CurWorldID();
}

double UpgradeInfo::GetCost() const {
    switch (refUpgrade.UpgradeType) {
        case UpgradeType::Epic:
            return refUpgrade.BaseCost + refUpgrade.GrindRate * static_cast<float>(Lv());
        case UpgradeType::Common: {
            const RefWorld* world = RefWorld::cacheMap.Find(refUpgrade.WorldID);
            if (!world) {
                // No world, no price: never affordable rather than free.
                if (!reportedNoWorld_) {
                    // Mutable, so this const method logs once per item and not at every price
                    // query.
                    reportedNoWorld_ = true;
                    engine::Log::Error("Upgrade " + std::to_string(refUpgrade.Index) +
                                       " has no world row: " + std::to_string(refUpgrade.WorldID));
                }
                return std::numeric_limits<double>::infinity();
            }
            double s = EconomyHooks::Instance().MaxFloorCount() * (world->StartFactory - 1.0);
            float t = static_cast<float>(Lv() + 1) * 0.43f * refUpgrade.GrindRate;
            t *= 2.0f;
            float r = UpgradeMgr::Instance().GetProfit(ProfitType::ResearchCost);
            // The whole part of t becomes a power of ten and the rest a linear factor. With
            // GrindRate 1 at level 2, t is 3 * 0.43 * 2 = 2.58, so BaseCost is multiplied by 100 *
            // 1.58 = 158 before the world scale and discount.
            double whole = std::trunc(static_cast<double>(t));
            float factor = 1.0f + std::fmod(t, 1.0f);
            float discount = 1.0f - r;
            return std::pow(10.0, whole) * std::pow(10.0, s) * refUpgrade.BaseCost * factor * discount;
        }
    }
    return 0;
}

// Does not look at the item's world, so callers test that themselves. An infinite cost fails the
// comparison with any finite balance.
bool UpgradeInfo::CanUpgrade() const {
    if (Lv() >= refUpgrade.Max) return false;
    switch (refUpgrade.UpgradeType) {
        case UpgradeType::Epic:
            return GetCost() <= CurrencyMgr::Instance().Diamond();
        case UpgradeType::Common:
            return GetCost() <= CurrencyMgr::Instance().Gold();
    }
    return false;
}

int UpgradeInfo::CanFreeUpgradeCount() const {
    // CanUpgrade is also false at the maximum, hence the separate level test.
    return IsUnLock() && Lv() < refUpgrade.Max && !CanUpgrade() ? 1 : 0;
}

float UpgradeInfo::GetProfit(int _lv) const {
    int lv = _lv == 0 ? Lv() : _lv;
    return refUpgrade.Profit * static_cast<float>(lv);
}

std::string UpgradeInfo::GetProfitStr(int _lv) const {
    float v = GetProfit(_lv);
    switch (refUpgrade.ProfitType) {
        case ProfitType::ConveyorSpeed:
        case ProfitType::ProductPrice:
        case ProfitType::Efficiency:
        case ProfitType::Revenue:
        case ProfitType::GoldProduct:
        case ProfitType::FreeCash:
            return "+" + NumberText::Percent(v);
        case ProfitType::AutoCollectTime:
        case ProfitType::BoostTime:
            return "+" + RefLanguage::GetValueParam("{0} min", TextOf(v));
        case ProfitType::ResearchCost:
            // The minus is only in the text: GetCost subtracts the summed profit from 1.
            return "-" + NumberText::Percent(v);
    }
    return "";
}

void UpgradeInfo::Upgrade(bool isFree) {
    if (!isFree) {
        // Taken before the level rises, because the price depends on the current level.
        double cost = GetCost();
        if (!std::isfinite(cost)) return;  // nothing to pay with
        if (refUpgrade.UpgradeType == UpgradeType::Epic) CurrencyMgr::Instance().AddDiamond(-cost);
        if (refUpgrade.UpgradeType == UpgradeType::Common) CurrencyMgr::Instance().AddCoin(-cost);
    }
    SetLv(Lv() + 1);
    // Sent last, so listeners already read the new level.
    Send::SendMsg(SendType::ResearchRefresh);
}
