/*
 * Turns the text cells of a table row into typed values for the row classes. A row's LoadByLine
 * first calls the base version, which publishes the row through the static lineValue; the getters
 * then fetch a cell by column name and parse it with the refdetail functions. As lineValue is
 * shared by all row classes, one row must be read to its end before another begins.
 */
#include "refdata/RefBase.h"

#include <cctype>
#include "platform/core/CharConv.h"

namespace refdetail {

namespace {
bool Space(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// The whole trimmed text must be the number: "12" gives 12, while "12.5", "12abc" and an
// out-of-range value give nothing. from_chars refuses a leading plus, hence its removal.
template <class I>
std::optional<I> ParseInteger(std::string_view s) {
    s = Trim(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    I v{};
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
    return v;
}
}  // namespace

// The result is a view into the same characters, so their owner must outlive it; all-blank text
// gives an empty view.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && Space(s.front())) s.remove_prefix(1);
    while (!s.empty() && Space(s.back())) s.remove_suffix(1);
    return s;
}

std::optional<int> ParseInt(std::string_view s) {
    return ParseInteger<int>(s);
}
std::optional<std::int64_t> ParseLong(std::string_view s) {
    return ParseInteger<std::int64_t>(s);
}

std::optional<float> ParseFloat(std::string_view s) {
    s = Trim(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    for (char c : s)  // digits, sign, point, exponent: no "inf", "nan" or hex forms
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' || c == 'e' ||
              c == 'E'))
            return std::nullopt;
    float v = 0;
    auto [ptr, ec] = engine::FromChars(s.data(), s.data() + s.size(), v);
    // Catches text that passes the character filter but is no single number, such as "1-2", where
    // parsing stops early.
    if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

std::optional<bool> ParseBool(std::string_view s) {
    s = Trim(s);
    if (engine::EqualsIgnoreCase(s, "true")) return true;
    if (engine::EqualsIgnoreCase(s, "false")) return false;
    return std::nullopt;
}

void LogParseFailure(std::string_view typeName, std::string_view value, std::string_view why) {
    engine::Log::Error("ParseValue type:" + std::string(typeName) + ", value:" + std::string(value) +
                       ", failed: " + std::string(why));
}

}  // namespace refdetail

// Only a null pointer fails; blank text gives an empty string.
std::optional<std::string> ParseValueNull(const char* _value) {
    if (!_value) {
        refdetail::LogParseFailure("String", "", "Value cannot be null.");
        return std::nullopt;
    }
    return std::string(refdetail::Trim(_value));
}

void RefBase::LoadByLine(const CellMap& _value, int _line) {
    // Keeps the address, not a copy: the cells must stay alive while the getters run.
    lineValue = &_value;
    line = _line;
    nextColumn_ = 0;
}

const std::string_view* RefBase::Cell(std::string_view key) const {
    return lineValue ? lineValue->Find(key, nextColumn_) : nullptr;
}

void RefBase::ReportCell(std::string_view key, std::string_view cellText) const {
    engine::Log::Error("表\"" + std::string(ClassName()) + "\"：第" + std::to_string(line) + "行第" +
                       std::string(key) + "列数据填写错误: " + std::string(cellText));
}

int RefBase::GetInt(std::string_view key) const {
    const std::string_view* cell = Cell(key);
    if (!cell) {
        ReportCell(key, "");
        return 0;
    }
    // A cell that is present but no int, such as "2.5", becomes 0 without a message; only a
    // missing column is reported.
    return refdetail::ParseInt(*cell).value_or(0);
}

float RefBase::GetFloat(std::string_view key) const {
    const std::string_view* cell = Cell(key);
    if (!cell) {
        ReportCell(key, "");
        return 0.0f;
    }
    return refdetail::ParseFloat(*cell).value_or(0.0f);
}

bool RefBase::GetBool(std::string_view key) const {
    const std::string_view* cell = Cell(key);
    if (!cell) {
        ReportCell(key, "");
        return false;
    }
    // Empty counts as false silently, while text other than true or false, even "1", is reported
    // and then read as false.
    if (cell->empty()) return false;
    auto v = refdetail::ParseBool(*cell);
    if (!v) ReportCell(key, *cell);
    return v.value_or(false);
}

std::string RefBase::GetString(std::string_view key) const {
    const std::string_view* cell = Cell(key);
    if (!cell) {
        ReportCell(key, "");
        return {};
    }
    return std::string(*cell);
}
