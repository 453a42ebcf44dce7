/*
 * Forwards a call to its callback and returns at once, so the log line with the step or time away
 * is written only without one.
 */
#include "economy/EconomyWindows.h"

#include <string>

#include "platform/log/Log.h"

void EconomyWindows::ShowToilet(int step) const {
    if (showToilet) {
        showToilet(step);
        return;
    }
    engine::Log::Info("NewFloorWindow not built yet: toilet step " + std::to_string(step));
}

void EconomyWindows::OpenOffline(std::int64_t offTime) const {
    if (openOffline) {
        openOffline(offTime);
        return;
    }
    engine::Log::Info("OfflineWindow not built yet: time away " + std::to_string(offTime));
}
