/*
 * Checks the language table by itself and then against the texts that other tables show. The first
 * pass goes through the rows, collects the keys and compares each translation with its key. The
 * second looks up every shown text among those keys, so it can only run after the first. A table
 * without problems can be passed on already parsed, which saves parsing it again.
 */
#include "refdata/LanguageCheck.h"

#include <algorithm>
#include <unordered_set>

#include "framework/GameLanguage.h"
#include "platform/Engine.h"
#include "platform/log/Log.h"
#include "refdata/CheckedTables.h"
#include "refdata/D2TableMgr.h"

// "Earn {0} in {1}" gives "{0}" and "{1}". Whatever stands between the braces is taken as it is,
// and repeats are kept, so "{0}{0}" differs from "{0}". An opening brace that is never closed ends
// the search.
std::vector<std::string> PlacesOf(std::string_view text) {
    std::vector<std::string> places;
    for (std::size_t i = text.find('{'); i < text.size(); i = text.find('{', i + 1)) {
        if (i + 1 < text.size() && text[i + 1] == '{') {
            ++i;  // "{{" is a brace
            continue;
        }
        std::size_t close = text.find('}', i);
        if (close == std::string_view::npos) break;
        places.emplace_back(text.substr(i, close - i + 1));
        i = close;
    }
    std::sort(places.begin(), places.end());
    return places;
}

namespace {
std::string Join(const std::vector<std::string>& places) {
    std::string out;
    for (const auto& p : places) out += p;
    return out.empty() ? "none" : out;
}
}  // namespace

std::vector<DataProblem> CheckLanguageTable(const std::vector<ShownText>& shown, CheckedTables* keep) {
    std::vector<DataProblem> problems;
    const std::string name = "language";
    auto text = engine::Engine::Current().resources().LoadText("refdata/" + name);
    if (!text) {
        problems.push_back({name, 0, "", "table missing", {}});
        return problems;
    }
    std::vector<int> lines;
    engine::LogCapture parserLog;  // what the game's own parse would log again
    TableInfo info = D2TableMgr::LoadTableByText(name, *text, 2, 3, &lines);
    // Even a warning counts here. It adds no problem, but the parsed table is then not handed on,
    // so the game's own parse can log it.
    const bool parsedQuietly = parserLog.Lines().empty();
    std::unordered_set<std::string_view> keys;  // views into the table's text
    // One flag for each language, so a missing column is reported once and not again for every
    // row.
    bool reportedMissing[kGameLanguages.size()] = {};
    std::size_t row = 0;
    for (const auto& [first, cells] : info) {
        int line = row < lines.size() ? lines[row] : 0;
        ++row;
        const std::string_view* key = cells.Find("Key");
        if (!key || key->empty()) {
            problems.push_back({name, line, "Key", "row without a key", {}});
            continue;
        }
        keys.insert(*key);
        const std::vector<std::string> places = PlacesOf(*key);
        // Starts at 1 because the key itself serves as the English text that the others are
        // compared with.
        for (std::size_t i = 1; i < kGameLanguages.size(); ++i) {
            const std::string_view column = kGameLanguages[i].column;
            const std::string_view* cell = cells.Find(column);
            if (!cell) {
                if (!reportedMissing[i])
                    problems.push_back(
                        {name,
                         0,
                         std::string(column),
                         "column missing: no " + std::string(kGameLanguages[i].code) + " texts",
                         {}});
                reportedMissing[i] = true;
                continue;
            }
            if (cell->empty()) {
                problems.push_back(
                    {name,
                     line,
                     std::string(column),
                     "\"" + std::string(*key) + "\" has no " + std::string(kGameLanguages[i].code) + " text",
                     {}});
                continue;
            }
            // Both lists are sorted, so "{1}: {0}" matches the key "{0} of {1}", while a text with
            // only "{0}" is reported.
            if (auto own = PlacesOf(*cell); own != places)
                problems.push_back({name,
                                    line,
                                    std::string(column),
                                    "places " + Join(own) + " differ from the English text's " + Join(places),
                                    {}});
        }
    }
    // The problem carries the table and line of the shown text, because that is where the unknown
    // text stands.
    for (const ShownText& s : shown)
        if (!s.text.empty() && !keys.contains(s.text))
            problems.push_back(
                {s.table, s.line, s.column, "\"" + s.text + "\" has no row in the language table", {}});
    // The keys are views into this table, so it may be moved only after the last lookup.
    if (keep && parsedQuietly && problems.empty()) keep->KeepParsed(name, std::move(info));
    return problems;
}
