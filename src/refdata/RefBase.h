#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Enum.h"
#include "refdata/CellMap.h"

// Thrown by a reader when a row cannot be stored (an enumeration cell naming no value); the loader
// catches it per row.
class RefRowError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Base of every reference row. The typed readers read the row being parsed, so they are only used
// inside LoadByLine.
class RefBase {
public:
    virtual ~RefBase() = default;

    virtual std::string GetFirstKeyName() const { return "refbase"; }
    virtual void LoadByLine(const CellMap& _value, int _line);
    // The row class's name in messages ("RefFloor").
    virtual std::string_view ClassName() const { return "RefBase"; }
    void ClearData() { lineValue = nullptr; }

    int line = 0;
    static inline const CellMap* lineValue = nullptr;

protected:
    int GetInt(std::string_view key) const;
    float GetFloat(std::string_view key) const;
    bool GetBool(std::string_view key) const;
    std::string GetString(std::string_view key) const;

    // Name (any letter case) or number; empty gives value 0; anything else fails the row.
    template <engine::NamedEnum E>
    E GetEnum(std::string_view key) const {
        const std::string_view* cell = Cell(key);
        if (!cell) {
            ReportCell(key, "");
            throw RefRowError("column " + std::string(key) + " missing");
        }
        if (cell->empty()) return static_cast<E>(0);
        if (auto v = engine::EnumParse<E>(*cell, true)) return *v;
        throw RefRowError("Requested value '" + std::string(*cell) + "' was not found.");
    }

    // A ";"-separated cell, each piece converted with ParseValue.
    template <class T>
    std::vector<T> GetList(std::string_view key) const;
    // `orgi` split at `separator`.
    template <class T>
    std::vector<T> GetList(std::string_view orgi, char separator) const;

    // The trimmed cell of the row being parsed; nothing when the column is missing.
    const std::string_view* Cell(std::string_view key) const;
    // "表"{0}"：第{1}行第{2}列数据填写错误: {3}"
    void ReportCell(std::string_view key, std::string_view cellText) const;

private:
    mutable std::uint32_t nextColumn_ = 0;  // where the next read most likely is
};

// Conversion of one cell piece to a type; nothing (and an error line) when it fails to parse.
template <class T>
std::optional<T> ParseValue(std::string_view _value);
std::optional<std::string> ParseValueNull(const char* _value);

#include "refdata/RefBase.inl"
