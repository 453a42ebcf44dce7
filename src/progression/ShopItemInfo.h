#pragma once

#include "progression/ShopItemState.h"
#include "refdata/RefShop.h"

// One shop item at run time: its row and how its card shows.
class ShopItemInfo {
public:
    explicit ShopItemInfo(const RefShop& _ref);

    // Whether the player can pay for the item now; Task and AD items never can.
    bool CanUnLock() const;
    // Takes the diamonds and pays the time warp or the boost; sends UnLockItemSuccess. Refused
    // (false, nothing changes) when the item cannot be paid for. Items are consumables: nothing is
    // stored and the same item can be bought again at once.
    bool UnLock();

    RefShop refShop;
    // Fixed when the item is built, from the stored item in use and the stored unlocks.
    ShopItemState itemState = ShopItemState::Lock;
};
