/*
 * Cuts tab-separated text into a table info in one pass over its lines. The field line supplies
 * the column names and has to come before the first content line; each later line becomes a row
 * known by its first cell. Faulty rows are logged and skipped, while missing columns end the
 * parse.
 */
#include "refdata/D2TableMgr.h"

namespace {

std::string_view TrimView(std::string_view s) {
    return refdetail::Trim(s);
}

// Splits at every tab, empty pieces included.
void SplitTabs(std::string_view line, std::vector<std::string_view>& out) {
    out.clear();
    // Empty pieces hold their place so later cells stay under their columns: "a", tab, tab, "b"
    // gives three cells, the middle one empty.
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
    // The empty info has no rows, so LoadByTable then adds none.
    if (!asset) return {};
    return LoadTableByText(asset->name, asset->text, fieldLine, contentLine);
}

TableInfo D2TableMgr::LoadTableByText(std::string_view tableName, std::string_view tableText, int fieldLine,
                                      int contentLine) {
    return LoadTableByText(tableName, tableText, fieldLine, contentLine, nullptr);
}

TableInfo D2TableMgr::LoadTableByText(std::string_view tableName, std::string_view tableText, int fieldLine,
                                      int contentLine, std::vector<int>* sourceLines) {
    TableInfo::Builder info(tableText);
    const std::string_view text = info.text();  // the views below point into the table's own copy
    std::vector<std::string_view> cells;
    const std::string name(tableName);

    int number = 0;      // numbering skips the empty pieces between two line feeds
    int sourceLine = 0;  // every line feed counts here
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t lf = text.find('\n', pos);
        std::size_t end = lf == std::string_view::npos ? text.size() : lf;
        std::string_view line = text.substr(pos, end - pos);
        ++sourceLine;
        pos = end + 1;
        if (!line.empty()) {
            const int n = ++number;
            if (!TrimView(line).empty()) {
                if (n == fieldLine) {
                    SplitTabs(line, cells);
                    if (cells.empty()) {
                        engine::Log::Error("ParseTable fieldCnt <= 0, name:" + name);
                        return std::move(info).Finish();
                    }
                    // Lines before the content line, other than this one, are passed over without
                    // a message.
                    info.SetColumns(cells);
                } else if (n >= contentLine) {
                    // Reached when the field line was blank or does not precede the content; cells
                    // without column names could not be looked up.
                    if (!info.HasColumns()) {
                        engine::Log::Error("ParseTable fieldCnt null(fieldLine: " +
                                           std::to_string(fieldLine) + "), name: " + name);
                        return std::move(info).Finish();
                    }
                    SplitTabs(line, cells);
                    // A lone cell is an empty line only in a wider table; a table with one column
                    // accepts it.
                    if (cells.size() <= 1 && cells.size() < info.ColumnCount()) {
                        engine::Log::Error("这是一个空行,表:" + name + " , 行:" + std::to_string(n));
                    } else if (info.Contains(cells[0])) {
                        // The first row wins here, whereas LoadGenericLineBySelf lets the later
                        // row win when key column values repeat.
                        engine::Log::Error("ParseTable duplicate first cell, name:" + name +
                                           ", key:" + std::string(cells[0]) + ", line:" + std::to_string(n) +
                                           " (the earlier row is kept)");
                    } else {
                        info.AddRow(cells);
                        // Pushed only along with a row, so both lists keep the same order.
                        if (sourceLines) sourceLines->push_back(sourceLine);
                    }
                }
            }
        }
        if (lf == std::string_view::npos) break;
    }
    return std::move(info).Finish();
}
