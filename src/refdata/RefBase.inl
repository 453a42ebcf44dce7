// Template parts of RefBase.h.
#pragma once

#include <charconv>
#include <cstdint>
#include <type_traits>

#include "platform/core/TypeName.h"
#include "platform/log/Log.h"

namespace refdetail {

std::string_view Trim(std::string_view s);
std::optional<int> ParseInt(std::string_view s);
std::optional<std::int64_t> ParseLong(std::string_view s);
std::optional<float> ParseFloat(std::string_view s);
std::optional<bool> ParseBool(std::string_view s);
void LogParseFailure(std::string_view typeName, std::string_view value, std::string_view why);

template <class T>
constexpr std::string_view TypeLabel() {
    if constexpr (std::is_same_v<T, int>)
        return "Int32";
    else if constexpr (std::is_same_v<T, std::int64_t>)
        return "Int64";
    else if constexpr (std::is_same_v<T, float>)
        return "Single";
    else if constexpr (std::is_same_v<T, bool>)
        return "Boolean";
    else if constexpr (std::is_same_v<T, std::string>)
        return "String";
    else
        return engine::TypeName<T>();
}

}  // namespace refdetail

template <class T>
std::optional<T> ParseValue(std::string_view _value) {
    if constexpr (std::is_same_v<T, std::string>) {
        return std::string(refdetail::Trim(_value));
    } else {
        if (_value.empty()) return T{};
        std::string_view v = refdetail::Trim(_value);
        std::optional<T> out;
        const char* why = "Input string was not in a correct format.";
        if constexpr (std::is_enum_v<T>) {
            out = engine::EnumParse<T>(v, true);
            if (!out) why = "Requested value was not found.";
        } else if constexpr (std::is_same_v<T, int>) {
            out = v.empty() ? std::optional<int>(0) : refdetail::ParseInt(v);
        } else if constexpr (std::is_same_v<T, float>) {
            out = (v.empty() || v == "0") ? std::optional<float>(0.0f) : refdetail::ParseFloat(v);
        } else if constexpr (std::is_same_v<T, bool>) {
            out = refdetail::ParseBool(v);
            why = "String was not recognized as a valid Boolean.";
        } else if constexpr (std::is_same_v<T, std::int64_t>) {
            out = refdetail::ParseLong(v);
        } else {
            return std::nullopt;  // a type the tables have no reader for
        }
        if (!out) refdetail::LogParseFailure(refdetail::TypeLabel<T>(), _value, why);
        return out;
    }
}

template <class T>
std::vector<T> RefBase::GetList(std::string_view key) const {
    const std::string_view* cell = Cell(key);
    if (!cell) {
        ReportCell(key, "");
        return {};
    }
    std::vector<T> out;
    if (cell->empty()) return out;
    std::string_view rest = *cell;
    for (;;) {
        auto semi = rest.find(';');
        std::string_view piece = rest.substr(0, semi);
        auto v = ParseValue<T>(piece);
        if (!v) ReportCell(key, *cell);
        out.push_back(v ? std::move(*v) : T{});
        if (semi == std::string_view::npos) break;
        rest.remove_prefix(semi + 1);
    }
    return out;
}

template <class T>
std::vector<T> RefBase::GetList(std::string_view orgi, char separator) const {
    std::vector<T> out;
    if (orgi.empty()) {
        engine::Log::Error("原字符串" + std::string(orgi) + "：为空");
        return out;
    }
    std::string_view rest = orgi;
    for (;;) {
        auto cut = rest.find(separator);
        auto v = ParseValue<T>(rest.substr(0, cut));
        if (!v) engine::Log::Error("字符串转换失败,原字符串为" + std::string(orgi));
        out.push_back(v ? std::move(*v) : T{});
        if (cut == std::string_view::npos) break;
        rest.remove_prefix(cut + 1);
    }
    return out;
}
