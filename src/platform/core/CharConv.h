#pragma once

#include <fast_float/fast_float.h>

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>
#include <type_traits>

namespace engine {

// std::from_chars with the same results on every standard library: integers go to the library,
// floating point (missing from libc++ 13, the web build's) to fast_float, with the standard's
// answer for a value too large for the type.
template <class T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
    if constexpr (std::is_floating_point_v<T>) {
        T parsed{};
        auto r = fast_float::from_chars(first, last, parsed, fast_float::chars_format::general);
        if (r.ec != std::errc{}) return {r.ptr, r.ec};
        const char* p = first;
        if (p != last && *p == '-') ++p;
        bool spelledInf = p != last && (*p == 'i' || *p == 'I');
        if (std::isinf(parsed) && !spelledInf) return {r.ptr, std::errc::result_out_of_range};
        if (parsed == 0) {  // a non-zero number too small for the type
            for (const char* c = p; c != r.ptr && *c != 'e' && *c != 'E'; ++c)
                if (*c >= '1' && *c <= '9') return {r.ptr, std::errc::result_out_of_range};
        }
        value = parsed;
        return {r.ptr, r.ec};
    } else {
        return std::from_chars(first, last, value);
    }
}

// The shortest text that reads back as the same value, laid out as std::to_chars does (fixed or
// scientific, whichever is shorter, fixed on a tie).
std::string ShortestText(double value);
std::string ShortestText(float value);

}  // namespace engine
