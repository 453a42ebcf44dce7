#pragma once

#include "ui/BaseWindow.h"
#include "ui/hud/FlyRewardType.h"

// Pays the prize of the flying reward.
class FlyRewardWindow final : public BaseWindowWrapper<FlyRewardWindow> {
public:
    // Opens itself with the prize.
    void OpenWindow(FlyRewardType type, double reward);
};
