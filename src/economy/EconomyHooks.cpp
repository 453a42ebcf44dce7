#include "economy/EconomyHooks.h"

#include "framework/LocalSave.h"

int EconomyHooks::CurWorldID() const {
    // The factory manager writes its world under this key on every change.
    return curWorldID ? curWorldID() : LocalSave::GetInt("CUR_WORLD_ID_KEY", 100);
}

double EconomyHooks::FactorysPerSecondIncome() const {
    return totalPerSecondIncome ? totalPerSecondIncome() : 0.0;
}

int EconomyHooks::MaxFloorCount() const {
    return maxFloorCount ? maxFloorCount() : 10;
}
