#pragma once

#include <charconv>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/CharConv.h"
#include "platform/core/Enum.h"

// The text form of a value, as keys and names are built from values: an enumeration by its name,
// numbers in the invariant form, texts as they are.
template <class T>
std::string TextOf(const T& value) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (engine::NamedEnum<T>) {
        return engine::EnumName(value);
    } else if constexpr (std::is_enum_v<T>) {
        return std::to_string(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_same_v<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_floating_point_v<T>) {
        return engine::ShortestText(value);
    } else if constexpr (std::is_arithmetic_v<T>) {
        char buf[64];
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
        return std::string(buf, end);
    } else {
        return value.ToString();
    }
}
