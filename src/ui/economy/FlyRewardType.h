#pragma once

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
