/*
 * Asks the ad service first; with no ad ready `successAD` is dropped uncalled. The null failure
 * callback means a failed ad reports nothing back.
 */
#include "ads/AdOffer.h"

#include "ads/AdManager.h"
#include "ads/AdScreens.h"

namespace OrvoGames {

void ShowRewardOffer(const std::string& placement, std::function<void()> successAD) {
    AdManager& ads = AdManager::Instance();
    if (!ads.IsRewardADReady()) {
        AdScreens::Instance().ShowTip("Please wait, AD not ready");
        return;
    }
    ads.ShowRewardAD(placement, std::move(successAD), nullptr);
}

}  // namespace OrvoGames
