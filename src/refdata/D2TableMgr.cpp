#include "refdata/D2TableMgr.h"

namespace {

std::string_view TrimView(std::string_view s) { return refdetail::Trim(s); }

// Splits at every tab, empty pieces included.
void SplitTabs(std::string_view line, std::vector<std::string_view>& out) {
    out.clear();
    std::size_t start = 0;
    for (;;) {
        std::size_t tab = line.find('\t', start);
        if (tab == std::string_view::npos) {
            out.push_back(line.substr(start));
            return;
        }
        out.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
}

}  // namespace

TableInfo D2TableMgr::LoadTable(const TextAsset* asset, int fieldLine, int contentLine) {
    if (!asset) return {};
    return LoadTableByText(asset->name, asset->text, fieldLine, contentLine);
}

TableInfo D2TableMgr::LoadTableByText(std::string_view tableName, std::string_view tableText, int fieldLine,
                                      int contentLine) {
    return LoadTableByText(tableName, tableText, fieldLine, contentLine, nullptr);
}

TableInfo D2TableMgr::LoadTableByText(std::string_view tableName, std::string_view tableText, int fieldLine,
                                      int contentLine, std::vector<int>* sourceLines) {
    TableInfo info;
    std::vector<std::string> fields;
    bool haveFields = false;
    std::vector<std::string_view> cells;
    const std::string name(tableName);

    int number = 0;      // numbering skips the empty pieces between two line feeds
    int sourceLine = 0;  // every line feed counts here
    std::size_t pos = 0;
    while (pos <= tableText.size()) {
        std::size_t lf = tableText.find('\n', pos);
        std::size_t end = lf == std::string_view::npos ? tableText.size() : lf;
        std::string_view line = tableText.substr(pos, end - pos);
        ++sourceLine;
        pos = end + 1;
        if (!line.empty()) {
            const int n = ++number;
            if (!TrimView(line).empty()) {
                if (n == fieldLine) {
                    SplitTabs(line, cells);
                    if (cells.empty()) {
                        engine::Log::Error("ParseTable fieldCnt <= 0, name:" + name);
                        return info;
                    }
                    fields.clear();
                    for (auto c : cells) fields.emplace_back(TrimView(c));
                    haveFields = true;
                } else if (n >= contentLine) {
                    if (!haveFields) {
                        engine::Log::Error("ParseTable fieldCnt null(fieldLine: " + std::to_string(fieldLine) +
                                           "), name: " + name);
                        return info;
                    }
                    SplitTabs(line, cells);
                    if (cells.size() <= 1 && cells.size() < fields.size()) {
                        engine::Log::Error("这是一个空行,表:" + name + " , 行:" + std::to_string(n));
                    } else {
                        std::string firstCell(cells[0]);
                        if (info.contains(firstCell)) {
                            engine::Log::Error("ParseTable duplicate first cell, name:" + name + ", key:" + firstCell +
                                               ", line:" + std::to_string(n) + " (the earlier row is kept)");
                        } else {
                            CellMap row;
                            row.reserve(fields.size());
                            for (std::size_t i = 0; i < fields.size(); ++i)
                                row.insert_or_assign(fields[i],
                                                     i < cells.size() ? std::string(TrimView(cells[i])) : std::string());
                            info.emplace(std::move(firstCell), std::move(row));
                            if (sourceLines) sourceLines->push_back(sourceLine);
                        }
                    }
                }
            }
        }
        if (lf == std::string_view::npos) break;
    }
    return info;
}
