#pragma once

#include <cstdint>
#include <string>

#include "economy/OfflineMgr.h"
#include "ui/BaseWindow.h"
#include "ui/PayPaint.h"
#include "ui/economy/ButtonHandlers.h"
#include "ui/economy/PayOnce.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// The earnings of the time away, fixed when the window opens and paid once per opening; what each
// button pays and costs is OfflineMgr::Collect's.
class OfflineWindow final : public BaseWindowWrapper<OfflineWindow> {
public:
    static constexpr const char* kPlacement = "Offline";

    // Opens with income per second x `offlineTime`; nothing opens when that is 0 or less.
    void OpenWindow(std::int64_t offlineTime);

    // "Away 4 h 12 min: paid for 5 min, managers can raise it"; "Away 7 min: all of it paid".
    static std::string AwayText(std::int64_t awaySeconds, std::int64_t paidSeconds);
    // "45 s", "5 min", "4 h 12 min".
    static std::string DurationText(std::int64_t seconds);

    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;
    void OnCloseClick();
    void OnADClick();
    void OnDiamondClick();
    // Pays `reward` the chosen way (once per opening) and sends the coin burst.
    void Collect(OfflineCollectWay way);

    engine::Button* btnClose = nullptr;
    engine::Text* txtCount = nullptr;
    engine::Button* btnAD = nullptr;
    engine::Button* btnDiamond = nullptr;
    engine::Text* txtCost = nullptr;
    engine::Text* txtTip = nullptr;
    double reward = 0;
    // The absence shown: its whole length and the part the reward pays for.
    std::int64_t awaySeconds = 0;
    std::int64_t paidSeconds = 0;

private:
    void SuccessAD(int ticket);
    void ShowPaid(const OfflineCollect& done);
    ButtonHandlers buttons_;
    PayOnce pay_;
    PayPaint diamondPaint_;
};
