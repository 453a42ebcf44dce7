#pragma once

#include <concepts>
#include <limits>

// Integer sums that stop at the type's limits instead of overflowing: stored times and counts
// come from a save that may have been edited, so their arithmetic must stay defined.
template <std::integral T>
constexpr T SaturatingAdd(T a, T b) {
    T result{};
    if (!__builtin_add_overflow(a, b, &result)) return result;
    return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

template <std::integral T>
constexpr T SaturatingSub(T a, T b) {
    T result{};
    if (!__builtin_sub_overflow(a, b, &result)) return result;
    return b < 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}
