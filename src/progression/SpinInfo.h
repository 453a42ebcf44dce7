#pragma once

#include "refdata/RefSpin.h"

// One slice of the reward wheel.
class SpinInfo {
public:
    explicit SpinInfo(const RefSpin& _ref) : refSpin(_ref) {}

    // Cash: Value seconds of the current total income; an item: 1; diamonds: Value.
    double GetRewardValue() const;
    // Pays the prize; an item prize pays nothing.
    void GetReward() const;

    RefSpin refSpin;
};
