#pragma once

#include <functional>
#include <string>

namespace OrvoGames {

// The pattern of every rewarded offer: with no ad ready, the notice "Please wait, AD not ready"
// and nothing else; otherwise the ad, whose completion alone calls `successAD`.
void ShowRewardOffer(const std::string& placement, std::function<void()> successAD);

}  // namespace OrvoGames
