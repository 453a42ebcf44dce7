#include "refdata/TableInfo.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "refdata/RefBase.h"

std::string_view CellMap::at(std::string_view name) const {
    const std::string_view* cell = Find(name);
    if (!cell) throw std::out_of_range("no column " + std::string(name));
    return *cell;
}

TableInfo::Builder::Builder(std::string_view text) : cells_(std::make_shared<TableCells>()) {
    cells_->text.assign(text);
    // One row per line at most: reserving up front spares the rehashes of a large table.
    lineCount_ = 1;
    for (std::size_t at = text.find('\n'); at != std::string_view::npos; at = text.find('\n', at + 1))
        ++lineCount_;
    rows_.reserve(lineCount_);
}

void TableInfo::Builder::SetColumns(const std::vector<std::string_view>& names) {
    cells_->columns.clear();
    cells_->columnIndex.clear();
    for (std::string_view n : names) {
        std::string_view name = refdetail::Trim(n);
        cells_->columnIndex.insert_or_assign(name, static_cast<std::uint32_t>(cells_->columns.size()));
        cells_->columns.push_back(name);
    }
    cells_->ownsName.resize(cells_->width());
    for (std::uint32_t i = 0; i < cells_->width(); ++i)
        cells_->ownsName[i] = cells_->columnIndex.at(cells_->columns[i]) == i;
    // Every cell but a line's first follows a tab, so the text's size bounds the count too.
    cells_->cells.reserve(std::min(lineCount_ * cells_->width(), cells_->text.size() + 1));
    haveColumns_ = true;
}

void TableInfo::Builder::AddRow(const std::vector<std::string_view>& pieces) {
    auto& cells = cells_->cells;
    const std::size_t first = cells.size();
    const std::size_t have =
        std::min(cells_->width(), pieces.size());  // cells past the last column are ignored
    for (std::size_t i = 0; i < have; ++i) cells.push_back(refdetail::Trim(pieces[i]));
    rows_.emplace(pieces.front(), CellMap(cells_.get(), first, have));
}

TableInfo TableInfo::Builder::Finish() && {
    TableInfo info;
    info.cells_ = std::move(cells_);
    info.rows_ = std::move(rows_);
    return info;
}
