#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/Singleton.h"

// The windows the progression models open themselves. The window layer fills these in when its
// windows exist; until then a call is logged and nothing opens.
class ProgressionWindows : public Singleton<ProgressionWindows> {
public:
    // MsgTipWindow.ShowTip(text, args): the notice, a language key with {0}, {1}...
    std::function<void(const std::string& text, const std::vector<std::string>& args)> showTip;
    // WindowMgr.OpenWindow("RateWindow").
    std::function<void()> openRate;

    void ShowTip(const std::string& text, const std::vector<std::string>& args = {}) const;
    void OpenRate() const;
};
