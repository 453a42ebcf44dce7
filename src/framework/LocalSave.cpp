/*
 * Typed reads of the preferences store that tolerate a value saved as another kind. Each getter
 * takes the entry from Store() and tries its own kind first, then a conversion, and falls back to
 * the caller's default. A missing key gives the default without a log line. A conversion is logged
 * as a warning, a refusal as an error.
 */
#include "framework/LocalSave.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include "platform/core/CharConv.h"

namespace {

template <class T>
std::optional<T> ParseAll(std::string_view text) {
    // Text counts only when the parser consumes it to the end: "12" gives 12, while "12a" stops at
    // the 'a' and gives nothing.
    T value{};
    auto [end, ec] = engine::FromChars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The getters do not write the converted value back, so the warning returns at each such read
// until the key is set again.
void ReadAcrossKinds(std::string_view key, std::string_view stored, std::string_view as) {
    engine::Log::Warning(fmt::format("{} is stored as {}, read as {}", key, stored, as));
}

void Refused(std::string_view key, std::string_view stored, std::string_view wanted, std::string_view def) {
    engine::Log::Error(fmt::format("{} holds {}, not {}, read as {}", key, stored, wanted, def));
}

}  // namespace

int LocalSave::GetInt(std::string_view key, int defaultValue) {
    auto stored = Store().Get(key);
    if (!stored) return defaultValue;
    if (auto* i = std::get_if<std::int32_t>(&*stored)) return *i;
    if (auto* f = std::get_if<float>(&*stored)) {
        // Every float of this size is exact in a double; the range test keeps the cast defined.
        double d = *f;
        // 3.0 reads as 3 and 3.5 is refused. The upper bound is strict because 2147483648 is one
        // past the largest int.
        if (std::isfinite(d) && std::trunc(d) == d && d >= -2147483648.0 && d < 2147483648.0) {
            int value = static_cast<int>(d);
            ReadAcrossKinds(key, fmt::format("the float {}", d), std::to_string(value));
            return value;
        }
        Refused(key, fmt::format("the float {}", d), "a whole number", std::to_string(defaultValue));
        return defaultValue;
    }
    // Relies on text being the only kind left after the two tests; std::get would throw for
    // another.
    const auto& text = std::get<std::string>(*stored);
    if (auto value = ParseAll<int>(text)) {
        ReadAcrossKinds(key, "text \"" + engine::Log::Excerpt(text) + "\"", std::to_string(*value));
        return *value;
    }
    Refused(key, "text \"" + engine::Log::Excerpt(text) + "\"", "a whole number",
            std::to_string(defaultValue));
    return defaultValue;
}

float LocalSave::GetFloat(std::string_view key, float defaultValue) {
    auto stored = Store().Get(key);
    if (!stored) return defaultValue;
    if (auto* f = std::get_if<float>(&*stored)) return *f;
    if (auto* i = std::get_if<std::int32_t>(&*stored)) {
        auto value = static_cast<float>(*i);
        ReadAcrossKinds(key, fmt::format("the int {}", *i), fmt::format("{}", value));
        return value;
    }
    const auto& text = std::get<std::string>(*stored);
    // Text that parses to infinity or NaN is refused like text that is no number.
    if (auto value = ParseAll<float>(text); value && std::isfinite(*value)) {
        ReadAcrossKinds(key, "text \"" + engine::Log::Excerpt(text) + "\"", fmt::format("{}", *value));
        return *value;
    }
    Refused(key, "text \"" + engine::Log::Excerpt(text) + "\"", "a number", fmt::format("{}", defaultValue));
    return defaultValue;
}

std::string LocalSave::GetString(std::string_view key, std::string_view defaultValue) {
    auto stored = Store().Get(key);
    if (!stored) return std::string(defaultValue);
    if (auto* s = std::get_if<std::string>(&*stored)) return std::move(*s);
    // There is no refusal here, since a number always has a text form: a stored 5 reads as "5".
    std::string text = std::visit([](const auto& v) { return fmt::format("{}", v); }, *stored);
    ReadAcrossKinds(key, std::holds_alternative<float>(*stored) ? "a float" : "an int", "\"" + text + "\"");
    return text;
}
