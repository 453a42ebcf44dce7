#pragma once

#include <optional>
#include <string_view>
#include <utility>

#include "platform/core/Enum.h"

// What the flying reward offers when it is tapped.
enum class FlyRewardType { Coin = 0, AutoCollect = 1, Boost = 2 };

template <>
struct engine::EnumNames<FlyRewardType> {
    static constexpr std::pair<FlyRewardType, std::string_view> entries[] = {
        {FlyRewardType::Coin, "Coin"},
        {FlyRewardType::AutoCollect, "AutoCollect"},
        {FlyRewardType::Boost, "Boost"}};
};

// One flight's prize: its kind and, for cash, the amount (fixed when it is drawn).
struct FlyPrize {
    FlyRewardType type = FlyRewardType::Coin;
    double cash = 0;
};

// The rules of the flying reward's prize; the HUD flies it and the window offers it.
namespace FlyReward {

// Seconds of the total income that the cash prize is worth, before the free-cash research.
inline constexpr double CASH_SECONDS = 300.0;

// Nothing while there is no income; otherwise cash, the speed boost or auto-collect, drawn among
// those not already running.
std::optional<FlyPrize> Draw();
// Pays a prize whose ad was watched: the cash into the balance, or starts the boost or
// auto-collect. Returns the cash paid.
double Pay(const FlyPrize& prize);

}  // namespace FlyReward
