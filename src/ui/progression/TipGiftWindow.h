#pragma once

#include "ui/TipInfoWindow.h"

// The random cash gift of the tip column.
class TipGiftWindow final : public TipInfoWindow<TipGiftWindow> {
public:
    // Opens itself with the offer.
    void OpenWindow(TipInfo* info);
};
