#pragma once

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

// Name tables of enumerations. Specialise with
//   template <> struct EnumNames<E> { static constexpr std::pair<E, std::string_view> entries[] = {...}; };
template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumNames<E>::entries;
};

// ASCII letters only, as the tables' names are; inline because table loading calls it per cell.
inline bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

// The value's name; a value outside the table is written as its number.
template <NamedEnum E>
std::string EnumName(E value) {
    for (const auto& [v, name] : EnumNames<E>::entries)
        if (v == value) return std::string(name);
    return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}

template <NamedEnum E>
bool EnumDefined(E value) {
    for (const auto& entry : EnumNames<E>::entries)
        if (entry.first == value) return true;
    return false;
}

// A name (letter case ignored when asked) or a number; a number is taken as the value even when
// the table has no name for it, as enumeration parsing does on the phone.
template <NamedEnum E>
std::optional<E> EnumParse(std::string_view text, bool ignoreCase = true) {
    for (const auto& [v, name] : EnumNames<E>::entries)
        if (ignoreCase ? EqualsIgnoreCase(name, text) : name == text) return v;
    using U = std::underlying_type_t<E>;
    long long n = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (first != last && *first == '+') ++first;
    auto [ptr, ec] = std::from_chars(first, last, n);
    if (first == last || ec != std::errc() || ptr != last) return std::nullopt;
    return static_cast<E>(static_cast<U>(n));
}

}  // namespace engine
