#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// What a parsed table owns: its text, its column names (once per table) and every row's cells,
// all as views into that text. Built by the parser; read-only once a row points into it.
struct TableCells {
    std::string text;
    std::vector<std::string_view> columns;
    // Column name to cell position; with a repeated name the later column's position is kept.
    std::unordered_map<std::string_view, std::uint32_t> columnIndex;
    // Per column: no later column has the same name, so a name match here is the answer.
    std::vector<char> ownsName;
    // Row after row, each row's trimmed cells up to the last column. A short row keeps only the cells
    // it has, so a wide table of short lines cannot blow up memory.
    std::vector<std::string_view> cells;

    std::size_t width() const { return columns.size(); }
};

// The cells of one table row by column name (exact, case-sensitive). A view, like string_view: it is
// valid while the table info it came from (or a copy of it) lives.
class CellMap {
public:
    CellMap() = default;
    CellMap(const TableCells* table, std::size_t firstCell, std::size_t cellCount)
        : table_(table), first_(firstCell), count_(cellCount) {}

    // The trimmed cell of column `name` (empty when the row is too short for it); nothing when the
    // table has no such column.
    const std::string_view* Find(std::string_view name) const {
        if (!table_) return nullptr;
        auto it = table_->columnIndex.find(name);
        return it == table_->columnIndex.end() ? nullptr : CellAt(it->second);
    }
    // As above. Rows are read column after column, so `next` (the caller's, starting at 0) is tried
    // before the index and then set past the column found.
    const std::string_view* Find(std::string_view name, std::uint32_t& next) const {
        if (table_ && next < table_->width() && table_->ownsName[next] && table_->columns[next] == name)
            return CellAt(next++);
        if (!table_) return nullptr;
        auto it = table_->columnIndex.find(name);
        if (it == table_->columnIndex.end()) return nullptr;
        next = it->second + 1;
        return CellAt(it->second);
    }
    // As Find, but a missing column throws std::out_of_range.
    std::string_view at(std::string_view name) const;
    bool contains(std::string_view name) const { return Find(name) != nullptr; }
    // The number of distinct column names.
    std::size_t size() const { return table_ ? table_->columnIndex.size() : 0; }
    bool empty() const { return size() == 0; }
    // Cells the row's line has, and the columns of its table: fewer means a short (or cut) line.
    std::size_t cellCount() const { return count_; }
    std::size_t width() const { return table_ ? table_->width() : 0; }

private:
    const std::string_view* CellAt(std::uint32_t column) const {
        static constexpr std::string_view kEmpty;
        return column < count_ ? &table_->cells[first_ + column] : &kEmpty;
    }

    const TableCells* table_ = nullptr;
    std::size_t first_ = 0;
    std::size_t count_ = 0;
};
