#pragma once

#include <functional>

#include "framework/Singleton.h"

// What the currency, clock and progression managers need to know about the factories. The factory
// manager fills these in its Init; until then they answer as the stored game would.
class EconomyHooks : public Singleton<EconomyHooks> {
public:
    // The current world's number (FactoryMgr.CurWorldID).
    std::function<int()> curWorldID;
    // Income per second of all factories together (FactoryMgr.FactorysPerSecondIncome).
    std::function<double()> totalPerSecondIncome;
    // Floors per factory of the factory on screen (FactoryInfo.MAX_FLOOR_COUNT).
    std::function<int()> maxFloorCount;

    // Without the factories: the stored world (default 100), no income, ten floors.
    int CurWorldID() const;
    double FactorysPerSecondIncome() const;
    int MaxFloorCount() const;
};
