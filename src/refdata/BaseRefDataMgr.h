#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "framework/LocalAssetMgr.h"
#include "framework/Singleton.h"
#include "platform/log/Log.h"
#include "platform/routines/Routine.h"
#include "refdata/CheckedTables.h"
#include "refdata/D2TableMgr.h"

// Loads the tables of row classes into their maps, one table per call.
template <class T>
class BaseRefDataMgr : public Singleton<T> {
public:
    // Table loads started and not yet finished, over every table of this loader.
    static inline int pendings = 0;

    // Loads the table of TValue into `_table`, then waits frame by frame until no load of this loader
    // is pending. With the synchronous resource loader that wait is already over.
    template <class TKey, class TValue>
    static engine::Routine Co_LoadGeneric(RefTable<TValue, TKey>& _table) {
        Start(_table);
        while (pendings > 0) co_await engine::NextFrame{};
    }

    // The same load without waiting.
    template <class TKey, class TValue>
    static void LoadGeneric(RefTable<TValue, TKey>& _table) {
        engine::Log::Info("LoadTable:<" + D2TableMgr::TableName<TValue>() + "> start ...");
        Start(_table);
    }

    template <class V>
    static std::optional<V> ParseValue(std::string_view _value) {
        return ::ParseValue<V>(_value);
    }

    // Tables the start-up check loaded: a first load into an empty table takes its table from
    // here instead of parsing the file again.
    void AdoptChecked(CheckedTables tables) { checked_ = std::move(tables); }

private:
    template <class TKey, class TValue>
    static void Start(RefTable<TValue, TKey>& _table) {
        if (_table.empty() && Singleton<T>::HasInstance()) {
            CheckedTables& checked = Singleton<T>::Instance().checked_;
            if (auto rows = checked.template Take<TValue, TKey>()) {
                _table = std::move(*rows);
                engine::Log::Info("LoadTable:<" + D2TableMgr::TableName<TValue>() +
                                  "> end !!! cnt:" + std::to_string(_table.size()));
                return;
            }
            if (auto info = checked.TakeParsed(D2TableMgr::TableName<TValue>())) {
                D2TableMgr::LoadByTable(_table, *info);
                return;
            }
        }
        ++pendings;
        LocalAssetMgr::Instance().Load_RefData(D2TableMgr::TableName<TValue>(),
                                               [&_table](const TextAsset* asset) {
                                                   TableInfo info = D2TableMgr::LoadTable(asset, 2, 3);
                                                   if (D2TableMgr::LoadByTable(_table, info)) --pendings;
                                               });
    }

    CheckedTables checked_;
};
