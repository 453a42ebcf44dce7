#pragma once

#include <string_view>
#include <utility>

#include "platform/core/Enum.h"

// How a shop card shows: the item in use, one the player may buy, or one still locked.
enum class ShopItemState { InUse = 0, CanUse = 1, Lock = 2 };

template <>
struct engine::EnumNames<ShopItemState> {
    static constexpr std::pair<ShopItemState, std::string_view> entries[] = {
        {ShopItemState::InUse, "InUse"}, {ShopItemState::CanUse, "CanUse"}, {ShopItemState::Lock, "Lock"}};
};
