/*
 * Works out how a shop item's card shows and carries out its purchase. The constructor reads the
 * card state from the save once. UnLock first asks CanUnLock, then takes the payment, grants the
 * time warp or boost, shows a notice and tells the bus.
 */
#include "progression/ShopItemInfo.h"

#include <string>

#include "economy/CurrencyMgr.h"
#include "economy/EconomyHooks.h"
#include "framework/LocalSave.h"
#include "framework/Send.h"
#include "framework/ToolMgr.h"
#include "platform/core/Enum.h"
#include "platform/log/Log.h"
#include "progression/BoostMgr.h"
#include "progression/ProgressionWindows.h"
#include "progression/ShopMgr.h"
#include "refdata/RefLanguage.h"

namespace {
void ShowTip(const std::string& text, const std::string& arg) {
    ProgressionWindows::Instance().ShowTip(text, {arg});
}
}  // namespace

ShopItemInfo::ShopItemInfo(const RefShop& _ref) : refShop(_ref) {
    // The item in use is tested first, so it shows as InUse even when its unlock flag is also
    // stored. The flag's key is the prefix plus the id, such as "UnLockItemId7" for item 7.
    if (LocalSave::GetInt(ShopMgr::USE_ITEM_ID, 0) == refShop.ItemId) {
        itemState = ShopItemState::InUse;
    } else if (LocalSave::GetBool(std::string(ShopMgr::UNLOCK_KEY) + std::to_string(refShop.ItemId), false)) {
        itemState = ShopItemState::CanUse;
    } else {
        itemState = ShopItemState::Lock;
    }
}

bool ShopItemInfo::CanUnLock() const {
    const CurrencyMgr& currency = CurrencyMgr::Instance();
    switch (refShop.UnLockType) {
        case UnLockType::None:
            return true;
        case UnLockType::Gold:
            // Having exactly the price is enough.
            return currency.Gold() >= refShop.Param;
        case UnLockType::Diamond:
            return currency.Diamond() >= refShop.Param;
        case UnLockType::Task:
            engine::Log::Error("taskinfo is null:" + std::to_string(refShop.Param));
            return false;
        case UnLockType::AD:
            // AD shares the exit below with any value outside the enum: an error is logged and the
            // item counts as not payable.
            break;
    }
    engine::Log::Error("not define type:" + engine::EnumName(refShop.UnLockType));
    return false;
}

bool ShopItemInfo::UnLock() {
    // The diamonds must never go below zero, whoever calls.
    if (!CanUnLock()) return false;
    // A boost row the table does not have would take the diamonds and give nothing.
    if (refShop.ItemType == ItemType::Boost && !BoostMgr::Instance().GetInfo(refShop.Value)) {
        engine::Log::Error("shop item " + std::to_string(refShop.ItemId) +
                           " has no boost:" + std::to_string(refShop.Value));
        return false;
    }
    // The first change made here. Both refusals come before it, so a false result leaves the
    // balance untouched.
    if (refShop.UnLockType == UnLockType::Diamond) CurrencyMgr::Instance().MinusDiamond(refShop.Param);
    switch (refShop.ItemType) {
        case ItemType::TimeWarp: {
            // Value is a number of seconds of income: at 50 per second, a Value of 3600 pays
            // 180000.
            double amount = EconomyHooks::Instance().FactorysPerSecondIncome() * refShop.Value;
            CurrencyMgr::Instance().AddCoin(amount);
            ShowTip("Get {0} Cash!", ToolMgr::ACNum(amount, false, 3));
            break;
        }
        case ItemType::Boost:
            BoostMgr::Instance().AddBoost(refShop.Value, true, true);
            ShowTip("Get {0} Boost!", RefLanguage::GetValue(refShop.Desc));
            break;
    }
    // Sends the state set in the constructor, as buying does not alter itemState.
    Send::SendMsg(SendType::UnLockItemSuccess, itemState);
    return true;
}
