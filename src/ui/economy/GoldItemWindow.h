#pragma once

#include "progression/TipGiftInfo.h"
#include "ui/TipInfoWindow.h"

// The treasure chest of a tip offer, sold for cash.
class GoldItemWindow final : public TipInfoWindow<GoldItemWindow, TipGiftInfo> {
public:
    // Opens itself with the offer and the factory it was offered in.
    void OpenWindow(TipGiftInfo* info, int factoryID);
};
