/*
 * Fills the callback slots of two singletons with lambdas that look up their window or build their
 * screen only when called.
 */
#include "ui/ModelWindowHooks.h"

#include "ads/AdScreens.h"
#include "progression/ProgressionWindows.h"
#include "ui/MsgTipWindow.h"
#include "ui/WindowMgr.h"
#include "ui/ads/AdOverlay.h"

void InstallModelWindows() {
    ProgressionWindows& progression = ProgressionWindows::Instance();
    progression.showTip = [](const std::string& text, const std::vector<std::string>& args) {
        // A notice is dropped when its window cannot be had.
        if (auto* tip = MsgTipWindow::Instance()) tip->ShowTip(text, args);
    };
    progression.openRate = [] { WindowMgr::Instance().OpenWindow("RateWindow"); };
    OrvoGames::AdScreens& ads = OrvoGames::AdScreens::Instance();
    ads.showTip = [](const std::string& text) {
        if (auto* tip = MsgTipWindow::Instance()) tip->ShowTip(text);
    };
    ads.makeScreen = [](std::function<void()> onClose) -> std::unique_ptr<OrvoGames::IAdScreen> {
        // The close callback is moved into the overlay's making; the caller owns the returned
        // screen.
        return AdOverlay::Make(std::move(onClose));
    };
}
