/*
 * Passes notices and the rating request to callbacks set from outside, and logs instead while one
 * is empty, since calling an empty std::function throws.
 */
#include "progression/ProgressionWindows.h"

#include "platform/log/Log.h"

void ProgressionWindows::ShowTip(const std::string& text, const std::vector<std::string>& args) const {
    if (showTip) {
        showTip(text, args);
        return;
    }
    engine::Log::Info("MsgTipWindow not built yet: notice " + text);
}

void ProgressionWindows::OpenRate() const {
    if (openRate) {
        openRate();
        return;
    }
    engine::Log::Info("RateWindow not built yet");
}
