#pragma once

#include <string_view>
#include <utility>

#include "platform/core/Enum.h"

// The in-use flag of pooled models and views: None is idle and may be handed out again.
enum class ItemState { None = 0, InUse = 1 };

template <>
struct engine::EnumNames<ItemState> {
    static constexpr std::pair<ItemState, std::string_view> entries[] = {{ItemState::None, "None"},
                                                                         {ItemState::InUse, "InUse"}};
};
