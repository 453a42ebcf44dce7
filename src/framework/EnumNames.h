#pragma once

// FT_ENUM_NAMES(E, {E::A, "A"}, ...): the names of the game's enumerations, as tables and save
// keys write them.
#include <string_view>
#include <utility>

#include "platform/core/Enum.h"

#define FT_ENUM_NAMES(E, ...)                                                      \
    template <>                                                                    \
    struct engine::EnumNames<E> {                                                  \
        static constexpr std::pair<E, std::string_view> entries[] = {__VA_ARGS__}; \
    }
