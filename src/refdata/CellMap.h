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
    // Row after row, `columns.size()` trimmed cells each; a short row is padded with empty cells.
    std::vector<std::string_view> cells;

    std::size_t width() const { return columns.size(); }
};

// The cells of one table row by column name (exact, case-sensitive). A view, like string_view: it is
// valid while the table info it came from (or a copy of it) lives.
class CellMap {
public:
    CellMap() = default;
    CellMap(const TableCells* table, std::uint32_t firstCell) : table_(table), first_(firstCell) {}

    // The trimmed cell of column `name`; nothing when the table has no such column.
    const std::string_view* Find(std::string_view name) const {
        if (!table_) return nullptr;
        auto it = table_->columnIndex.find(name);
        return it == table_->columnIndex.end() ? nullptr : &table_->cells[first_ + it->second];
    }
    // As above. Rows are read column after column, so `next` (the caller's, starting at 0) is tried
    // before the index and then set past the column found.
    const std::string_view* Find(std::string_view name, std::uint32_t& next) const {
        if (table_ && next < table_->width() && table_->ownsName[next] && table_->columns[next] == name)
            return &table_->cells[first_ + next++];
        const std::string_view* cell = Find(name);
        if (cell) next = static_cast<std::uint32_t>(cell - &table_->cells[first_]) + 1;
        return cell;
    }
    // As Find, but a missing column throws std::out_of_range.
    std::string_view at(std::string_view name) const;
    bool contains(std::string_view name) const { return Find(name) != nullptr; }
    // The number of distinct column names.
    std::size_t size() const { return table_ ? table_->columnIndex.size() : 0; }
    bool empty() const { return size() == 0; }

private:
    const TableCells* table_ = nullptr;
    std::uint32_t first_ = 0;
};
