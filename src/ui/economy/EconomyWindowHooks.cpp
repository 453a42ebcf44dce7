/*
 * Fills in two callbacks, so that economy code can bring up these windows without including them;
 * the toilet's model is set only after its window has been opened.
 */
#include "ui/economy/EconomyWindowHooks.h"

#include "economy/EconomyWindows.h"
#include "ui/WindowMgr.h"
#include "ui/economy/NewFloorWindow.h"
#include "ui/economy/OfflineWindow.h"

void InstallEconomyWindows() {
    EconomyWindows& hooks = EconomyWindows::Instance();
    hooks.showToilet = [](int step) {
        WindowMgr::Instance().OpenWindow<NewFloorWindow>();
        if (auto* window = NewFloorWindow::Instance()) window->ShowToilet(step);
    };
    hooks.openOffline = [](std::int64_t offTime) {
        if (auto* window = OfflineWindow::Instance()) window->OpenWindow(offTime);
    };
}
