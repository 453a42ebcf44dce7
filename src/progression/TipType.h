#pragma once

#include <string_view>
#include <utility>

#include "platform/core/Enum.h"

// What an offer on the tip column is: a hint that leads to a feature, or a gift.
enum class TipType { Guide = 0, Gift = 1 };

template <>
struct engine::EnumNames<TipType> {
    static constexpr std::pair<TipType, std::string_view> entries[] = {{TipType::Guide, "Guide"},
                                                                       {TipType::Gift, "Gift"}};
};
