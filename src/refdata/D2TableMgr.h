#pragma once

#include <cctype>
#include <exception>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "framework/LocalAssetMgr.h"
#include "platform/core/TypeName.h"
#include "platform/log/Log.h"
#include "refdata/RefBase.h"
#include "refdata/RefTable.h"
#include "refdata/TableInfo.h"

// Text tables to rows: tab-separated text to a table info, then the table info to typed rows.
// Bad lines and bad rows are logged and skipped; parsing never stops the game.
class D2TableMgr {
public:
    // An empty table info when the asset is missing.
    static TableInfo LoadTable(const TextAsset* asset, int fieldLine, int contentLine);
    static TableInfo LoadTableByText(std::string_view tableName, std::string_view tableText, int fieldLine,
                                     int contentLine);
    // As above; `sourceLines`, when given, receives the file line (counting every line feed) of each
    // accepted row, in table-info order. The data check reports with it.
    static TableInfo LoadTableByText(std::string_view tableName, std::string_view tableText, int fieldLine,
                                     int contentLine, std::vector<int>* sourceLines);

    // Fills `_table` with the typed rows of `info`; a row that fails is logged and dropped. Always true.
    template <class TKey, class TValue>
    static bool LoadByTable(RefTable<TValue, TKey>& _table, const TableInfo& info);

    // Builds one row and stores it under its key column's value; a later row with the same key wins.
    template <class TKey, class TValue>
    static void LoadGenericLineBySelf(RefTable<TValue, TKey>& _table, const CellMap& _value, int _line);

    // "RefCEOSkill" -> "ceoskill".
    template <class TValue>
    static std::string TableName() {
        std::string_view name = engine::TypeName<TValue>();
        std::string out(name.size() > 3 ? name.substr(3) : std::string_view{});
        for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return out;
    }

    template <class TKey>
    static TKey ConvertKey(const std::string_view* text);
};

template <class TKey>
TKey D2TableMgr::ConvertKey(const std::string_view* text) {
    if constexpr (std::is_same_v<TKey, int>) {
        return text ? refdetail::ParseInt(*text).value_or(0) : 0;
    } else if constexpr (std::is_same_v<TKey, std::string>) {
        // A row without its key column has no key to be stored under.
        if (!text) throw RefRowError("Value cannot be null. (Parameter 'key')");
        return std::string(*text);
    } else if constexpr (engine::NamedEnum<TKey>) {
        if (!text) return TKey{};
        return engine::EnumParse<TKey>(*text, true).value_or(TKey{});
    } else {
        return TKey{};
    }
}

template <class TKey, class TValue>
void D2TableMgr::LoadGenericLineBySelf(RefTable<TValue, TKey>& _table, const CellMap& _value, int _line) {
    TValue row;
    TKey key = ConvertKey<TKey>(_value.Find(row.GetFirstKeyName()));
    struct Clear {  // the shared cell slot never outlives the row's parse, even when it fails
        TValue& r;
        ~Clear() { r.ClearData(); }
    };
    {
        Clear guard{row};
        row.LoadByLine(_value, _line);
    }
    _table.Put(key, std::move(row));
}

template <class TKey, class TValue>
bool D2TableMgr::LoadByTable(RefTable<TValue, TKey>& _table, const TableInfo& info) {
    const std::string name = TableName<TValue>();
    int line = 3;
    for (const auto& [firstCell, cells] : info) {
        try {
            LoadGenericLineBySelf<TKey, TValue>(_table, cells, line);
        } catch (const std::exception& e) {
            engine::Log::Error(e.what());
            engine::Log::Error(name + "表第" + std::to_string(line) +
                               "行解析错误 字段填写错误或是枚举不存在或是存在空行");
        }
        ++line;
    }
    engine::Log::Info("LoadTable:<" + name + "> end !!! cnt:" + std::to_string(_table.size()));
    return true;
}
