#include "platform/core/CharConv.h"

#include <fmt/format.h>

#include <cstdlib>

namespace engine {

namespace {

// fmt gives the shortest round-trip digits; only its layout differs from the standard's.
std::string Layout(std::string text, double value) {
    if (text == "inf" || text == "-inf" || text == "nan" || text == "-nan") return text;
    std::string sign;
    if (!text.empty() && text.front() == '-') {
        sign = "-";
        text.erase(0, 1);
    }
    int exponent = 0;
    if (auto e = text.find('e'); e != std::string::npos) {
        exponent = std::atoi(text.c_str() + e + 1);
        text.resize(e);
    }
    // digits and the position of the point among them
    std::string digits;
    int point = -1;
    for (char c : text) {
        if (c == '.')
            point = static_cast<int>(digits.size());
        else
            digits.push_back(c);
    }
    if (point < 0) point = static_cast<int>(digits.size());
    std::size_t lead = digits.find_first_not_of('0');
    if (lead == std::string::npos) return sign + "0";
    digits.erase(0, lead);
    point -= static_cast<int>(lead);
    // trailing zeros of the integer part are not significant digits
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    int decimalExponent = point + exponent;  // value = 0.digits x 10^decimalExponent
    int n = static_cast<int>(digits.size());

    std::string fixed;
    if (decimalExponent <= 0) {
        fixed = "0." + std::string(static_cast<std::size_t>(-decimalExponent), '0') + digits;
    } else if (decimalExponent >= n) {
        // a whole number past the shortest digits: the standard prints its exact digits
        fixed = fmt::format("{:.0f}", std::abs(value));
    } else {
        fixed = digits.substr(0, static_cast<std::size_t>(decimalExponent)) + "." +
                digits.substr(static_cast<std::size_t>(decimalExponent));
    }
    int sciExp = decimalExponent - 1;
    std::string sci = digits.substr(0, 1);
    if (n > 1) sci += "." + digits.substr(1);
    sci += fmt::format("e{}{:02}", sciExp < 0 ? '-' : '+', std::abs(sciExp));
    return sign + (sci.size() < fixed.size() ? sci : fixed);
}

}  // namespace

std::string ShortestText(double value) {
    return Layout(fmt::format("{}", value), value);
}
std::string ShortestText(float value) {
    return Layout(fmt::format("{}", value), value);
}

}  // namespace engine
