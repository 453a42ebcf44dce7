#pragma once

#include <functional>
#include <memory>
#include <string>

#include "framework/Singleton.h"

namespace OrvoGames {

// The stand-in ad's full-screen overlay, as the ad service drives it.
class IAdScreen {
public:
    virtual ~IAdScreen() = default;
    // Brings the overlay up, above everything, with its title.
    virtual void Show(const std::string& title) = 0;
    virtual void SetCountdown(const std::string& text) = 0;
    virtual void Hide() = 0;
};

// What the ad service shows of itself. The window layer fills these in when its windows exist;
// until then a call is logged and nothing shows.
class AdScreens : public Singleton<AdScreens> {
public:
    // MsgTipWindow.ShowTip(text): a notice, a language key.
    std::function<void(const std::string& text)> showTip;
    // The overlay, whose close button calls `onClose`; nothing when it cannot be built (no UI
    // root or no template).
    std::function<std::unique_ptr<IAdScreen>(std::function<void()> onClose)> makeScreen;

    void ShowTip(const std::string& text) const;
    std::unique_ptr<IAdScreen> MakeScreen(std::function<void()> onClose) const;
};

}  // namespace OrvoGames
