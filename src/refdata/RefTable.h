#pragma once

#include <tsl/ordered_map.h>

#include <string>
#include <string_view>

#include "framework/Singleton.h"
#include "platform/log/Log.h"

// The rows of one table in file order, by key. Filled once at start-up, read-only afterwards.
template <class Row, class Key = int>
class RefTable {
public:
    using Map = tsl::ordered_map<Key, Row>;

    const Row* Find(const Key& key) const {
        auto it = rows_.find(key);
        return it == rows_.end() ? nullptr : &it->second;
    }
    // A later row with the same key replaces the earlier one.
    void Put(const Key& key, Row row) {
        if (rows_.empty() && !resetHooked_) {
            resetHooked_ = true;
            singletons::OnReset([this] {
                rows_.clear();
                resetHooked_ = false;
            });
        }
        rows_.insert_or_assign(key, std::move(row));
    }
    bool Contains(const Key& key) const { return rows_.contains(key); }
    std::size_t size() const { return rows_.size(); }
    std::size_t Count() const { return rows_.size(); }
    bool empty() const { return rows_.empty(); }
    void clear() { rows_.clear(); }
    auto begin() const { return rows_.begin(); }
    auto end() const { return rows_.end(); }
    const Map& rows() const { return rows_; }

private:
    Map rows_;
    bool resetHooked_ = false;
};

template <class Row, class Key>
const Row* LookUp(const RefTable<Row, Key>& table, const Key& id, std::string_view missingText) {
    const Row* row = table.Find(id);
    if (!row) engine::Log::Error(std::string(missingText) + std::to_string(id));
    return row;
}
