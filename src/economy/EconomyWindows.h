#pragma once

#include <cstdint>
#include <functional>

#include "framework/Singleton.h"

// The two windows the economy models open themselves. The window layer fills these in when its
// windows exist; until then a call is logged and nothing opens.
class EconomyWindows : public Singleton<EconomyWindows> {
public:
    // WindowMgr.OpenWindow<NewFloorWindow>() then ShowToilet(step).
    std::function<void(int step)> showToilet;
    // OfflineWindow.OpenWindow(seconds away).
    std::function<void(std::int64_t offTime)> openOffline;

    void ShowToilet(int step) const;
    void OpenOffline(std::int64_t offTime) const;
};
