/*
 * Passes a reward offer on to the ad manager only when an ad is ready; a refused offer drops
 * `successAD` without calling it.
 */
#include "ads/AdOffer.h"

#include "ads/AdManager.h"
#include "ui/MsgTipWindow.h"

namespace OrvoGames {

void ShowRewardOffer(const std::string& placement, std::function<void()> successAD) {
    AdManager& ads = AdManager::Instance();
    if (!ads.IsRewardADReady()) {
        if (auto* tip = MsgTipWindow::Instance()) tip->ShowTip("Please wait, AD not ready");
        return;
    }
    ads.ShowRewardAD(placement, std::move(successAD), nullptr);
}

}  // namespace OrvoGames
