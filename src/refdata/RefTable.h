#pragma once

#include <tsl/ordered_map.h>

#include <memory>
#include <string>
#include <string_view>

#include "framework/Singleton.h"
#include "platform/log/Log.h"

// The rows of one table in file order, by key. Filled once at start-up, read-only afterwards.
template <class Row, class Key = int>
class RefTable {
public:
    using Map = tsl::ordered_map<Key, Row>;

    RefTable() = default;
    RefTable(RefTable&&) noexcept = default;
    RefTable& operator=(RefTable&&) noexcept = default;
    RefTable(const RefTable&) = delete;
    RefTable& operator=(const RefTable&) = delete;

    const Row* Find(const Key& key) const {
        auto it = state_->rows.find(key);
        return it == state_->rows.end() ? nullptr : &it->second;
    }
    // A later row with the same key replaces the earlier one.
    void Put(const Key& key, Row row) {
        if (!state_->resetHooked) {
            // The game's reset empties the table; a table that is gone by then (a checker's own) is skipped.
            state_->resetHooked = true;
            singletons::OnReset([weak = std::weak_ptr<State>(state_)] {
                if (auto s = weak.lock()) {
                    s->rows.clear();
                    s->resetHooked = false;
                }
            });
        }
        state_->rows.insert_or_assign(key, std::move(row));
    }
    bool Contains(const Key& key) const { return state_->rows.contains(key); }
    std::size_t size() const { return state_->rows.size(); }
    std::size_t Count() const { return state_->rows.size(); }
    bool empty() const { return state_->rows.empty(); }
    void clear() { state_->rows.clear(); }
    auto begin() const { return state_->rows.cbegin(); }
    auto end() const { return state_->rows.cend(); }
    const Map& rows() const { return state_->rows; }

private:
    struct State {
        Map rows;
        bool resetHooked = false;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

template <class Row, class Key>
const Row* LookUp(const RefTable<Row, Key>& table, const Key& id, std::string_view missingText) {
    const Row* row = table.Find(id);
    if (!row) engine::Log::Error(std::string(missingText) + std::to_string(id));
    return row;
}
