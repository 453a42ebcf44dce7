#include "framework/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

std::string NumberText::Fixed(double v, int decimals, int significant, int shift) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "\u221e" : "-\u221e";
    bool negative = v < 0;
    std::string d;
    int pointPos = 1;
    if (v == 0) {
        d = "0";
    } else {
        char buf[48];
        int precision = significant < 2 ? 1 : (significant > 17 ? 16 : significant - 1);
        // The digits printf's "%.*e" writes (to_chars is specified to give exactly those), without
        // its cost: amounts are written many times a second.
#if defined(__cpp_lib_to_chars)
        auto written =
            std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, precision);
        *written.ptr = '\0';
#else
        // The browser build's library has no float to_chars with a precision yet.
        std::snprintf(buf, sizeof buf, "%.*e", precision, std::fabs(v));
#endif
        d.push_back(buf[0]);
        const char* e = std::strchr(buf, 'e');
        d.append(static_cast<const char*>(buf) + 2, e);
        pointPos = std::atoi(e + 1) + 1 + shift;
        if (pointPos <= 0) {
            d.insert(0, static_cast<std::size_t>(1 - pointPos), '0');
            pointPos = 1;
        }
    }
    auto length = static_cast<std::size_t>(pointPos + decimals);
    if (d.size() > length) {
        bool up = d[length] >= '5';
        d.resize(length);
        for (std::size_t i = length; up && i-- > 0;) {
            if (d[i] == '9') {
                d[i] = '0';
            } else {
                ++d[i];
                up = false;
            }
        }
        if (up) {
            d.insert(d.begin(), '1');
            ++pointPos;
        }
    } else {
        d.append(length - d.size(), '0');
    }
    std::string whole = d.substr(0, static_cast<std::size_t>(pointPos));
    std::size_t lead = whole.find_first_not_of('0');
    whole = lead == std::string::npos ? "0" : whole.substr(lead);
    std::string text = whole;
    if (decimals > 0) text += "." + d.substr(static_cast<std::size_t>(pointPos));
    // A result that shows as zero carries no sign.
    if (negative && d.find_first_not_of('0') != std::string::npos) text.insert(0, "-");
    return text;
}

std::string NumberText::Percent(float v) {
    // Seven digits drop the noise of a float widened to double: 0.145f counts as 0.1450000 and
    // gives "15%".
    return Fixed(v, 0, 7, 2) + "%";
}
