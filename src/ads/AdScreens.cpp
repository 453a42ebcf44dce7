/*
 * Forwards each call to the hook the window layer has set, else logs it; MakeScreen then returns
 * null, so callers must cope without an overlay.
 */
#include "ads/AdScreens.h"

#include "platform/log/Log.h"

namespace OrvoGames {

void AdScreens::ShowTip(const std::string& text) const {
    if (showTip) {
        showTip(text);
        return;
    }
    engine::Log::Info("MsgTipWindow not built yet: notice " + text);
}

std::unique_ptr<IAdScreen> AdScreens::MakeScreen(std::function<void()> onClose) const {
    if (makeScreen) return makeScreen(std::move(onClose));
    engine::Log::Info("AdOverlay not built yet");
    return nullptr;
}

}  // namespace OrvoGames
