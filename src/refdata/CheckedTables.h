#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "refdata/D2TableMgr.h"
#include "refdata/RefTable.h"
#include "refdata/TableInfo.h"

// The balance tables the start-up check loaded, handed to the game's first load of them: the same
// files read moments before, so the same rows, and the game does not parse them again.
class CheckedTables {
public:
    template <class Row, class Key>
    void Keep(RefTable<Row, Key> rows) {
        tables_[D2TableMgr::TableName<Row>()] = std::make_shared<RefTable<Row, Key>>(std::move(rows));
    }
    // The table once; nothing when none was kept.
    template <class Row, class Key>
    std::optional<RefTable<Row, Key>> Take() {
        auto it = tables_.find(D2TableMgr::TableName<Row>());
        if (it == tables_.end()) return std::nullopt;
        auto table = std::static_pointer_cast<RefTable<Row, Key>>(std::move(it->second));
        tables_.erase(it);
        return std::move(*table);
    }
    // A table the check parsed but did not build rows of (the language table): the game builds them.
    void KeepParsed(std::string name, TableInfo info) { parsed_[std::move(name)] = std::move(info); }
    std::optional<TableInfo> TakeParsed(const std::string& name) {
        auto it = parsed_.find(name);
        if (it == parsed_.end()) return std::nullopt;
        TableInfo info = std::move(it->second);
        parsed_.erase(it);
        return info;
    }
    bool empty() const { return tables_.empty() && parsed_.empty(); }

private:
    std::unordered_map<std::string, std::shared_ptr<void>> tables_;  // by table name
    std::unordered_map<std::string, TableInfo> parsed_;
};
