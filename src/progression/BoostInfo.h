#pragma once

#include <string_view>

#include "refdata/RefBoost.h"

// One kind of boost item and how many of it the player owns unused.
class BoostInfo {
public:
    static constexpr std::string_view BOOST_BACKPACK_KEY = "BoostBackpack_";

    explicit BoostInfo(const RefBoost& _ref);

    int BoostBackpack() const { return m_boostBackpack; }
    // Saves and sends BoostBackpackChange.
    void SetBoostBackpack(int value);

    // Takes `count` items out of the backpack and runs their time on the boost's timer.
    void Use(int count);
    void Add(bool showTip);

    RefBoost refBoost;
    int index = 0;

private:
    int m_boostBackpack = 0;
};
