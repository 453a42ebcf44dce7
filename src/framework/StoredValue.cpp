/*
 * Reads saved numbers and holds them to a range given by the caller. Int and Stamp move a value
 * outside the range to the nearest bound, while Amount refuses it and returns the default. These
 * reads log what they change or refuse and write nothing back. AmountFits and StampFits test bare
 * text and only answer yes or no.
 */
#include "framework/StoredValue.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "framework/LocalSave.h"
#include "framework/Util.h"
#include "platform/log/Log.h"

int StoredValue::Int(std::string_view key, int def, int lo, int hi) {
    // std::clamp is undefined when hi is below lo, so a reversed range shrinks to lo alone.
    hi = std::max(lo, hi);
    int value = LocalSave::GetInt(key, def);
    int bounded = std::clamp(value, lo, hi);
    if (bounded != value)
        engine::Log::Error(
            fmt::format("{} holds {}, outside {}..{}, read as {}", key, value, lo, hi, bounded));
    return bounded;
}

std::int64_t StoredValue::Stamp(std::string_view key, std::int64_t lo, std::int64_t hi) {
    hi = std::max(lo, hi);
    // A missing key is normal and not logged. It reads as 0 moved into the range, so lo = 100
    // gives 100.
    if (!LocalSave::HasKey(key)) return std::clamp<std::int64_t>(0, lo, hi);
    std::string text = LocalSave::GetString(key, "0");
    std::int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the end test is what refuses
    // "123abc". Digits too large for 64 bits fail through ec.
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) {
        engine::Log::Error(
            fmt::format("{} holds \"{}\", not a time stamp, read as 0", key, engine::Log::Excerpt(text)));
        // A partial parse such as "123abc" has already left 123 in value.
        value = 0;
    }
    std::int64_t bounded = std::clamp(value, lo, hi);
    if (bounded != value)
        engine::Log::Error(
            fmt::format("{} holds {}, outside {}..{}, read as {}", key, value, lo, hi, bounded));
    return bounded;
}

double StoredValue::Amount(std::string_view key, double def, double lo, double hi) {
    // The default is returned as given, without a check against lo and hi.
    if (!LocalSave::HasKey(key)) return def;
    std::string text = LocalSave::GetString(key, "");
    double value = 0;
    if (!Util::TryDoubleParse(text, value)) {
        engine::Log::Error(
            fmt::format("{} holds \"{}\", not an amount, refused", key, engine::Log::Excerpt(text)));
        return def;
    }
    if (!std::isfinite(value) || value < lo || value > hi) {
        engine::Log::Error(fmt::format("{} holds {}, outside {}..{}, refused", key, value, lo, hi));
        return def;
    }
    return value;
}

bool StoredValue::AmountFits(std::string_view text, double lo, double hi) {
    double value = 0;
    return Util::ParseDouble(text, value) && std::isfinite(value) && value >= lo && value <= hi;
}

bool StoredValue::StampFits(std::string_view text) {
    std::int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && ec == std::errc{} && end == text.data() + text.size() && value >= 0;
}
