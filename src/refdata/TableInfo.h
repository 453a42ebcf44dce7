#pragma once

#include <tsl/ordered_map.h>

#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "refdata/CellMap.h"

// A parsed table: the raw first cell of each content line to that row's cells, in file order.
// Copies share the (immutable) cell storage, so rows stay valid in every copy.
class TableInfo {
public:
    using Rows = tsl::ordered_map<std::string_view, CellMap, std::hash<std::string_view>,
                                  std::equal_to<std::string_view>,
                                  std::allocator<std::pair<std::string_view, CellMap>>,
                                  std::vector<std::pair<std::string_view, CellMap>>>;

    TableInfo() = default;

    std::size_t size() const { return rows_.size(); }
    bool empty() const { return rows_.empty(); }
    Rows::const_iterator begin() const { return rows_.cbegin(); }
    Rows::const_iterator end() const { return rows_.cend(); }
    bool contains(std::string_view firstCell) const { return rows_.contains(firstCell); }
    // Throws std::out_of_range when no row has that first cell.
    const CellMap& at(std::string_view firstCell) const { return rows_.at(firstCell); }

    // Building, for the parser. The table keeps its own copy of the text; cells are views into it.
    class Builder {
    public:
        explicit Builder(std::string_view text);
        // The copy of the text the views must point into.
        std::string_view text() const { return cells_->text; }
        // Trimmed column names; a later repeat of a name takes the name over.
        void SetColumns(const std::vector<std::string_view>& names);
        bool HasColumns() const { return haveColumns_; }
        std::size_t ColumnCount() const { return cells_->width(); }
        bool Contains(std::string_view firstCell) const { return rows_.contains(firstCell); }
        // A row from its split (untrimmed) cells, stored under its raw first cell, which must be new.
        void AddRow(const std::vector<std::string_view>& pieces);
        TableInfo Finish() &&;

    private:
        std::shared_ptr<TableCells> cells_;
        Rows rows_;
        std::size_t lineCount_ = 0;
        bool haveColumns_ = false;
    };

private:
    std::shared_ptr<const TableCells> cells_;
    Rows rows_;
};
