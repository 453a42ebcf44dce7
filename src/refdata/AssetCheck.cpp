#include "refdata/AssetCheck.h"

#include <algorithm>
#include <array>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/Engine.h"
#include "platform/core/SideTask.h"
#include "platform/log/Log.h"
#include "platform/resources/PlainJson.h"
#include "refdata/D2TableMgr.h"
#include "refdata/RefMap.h"

namespace {

// Opened by the start-up sequence whatever the tables say.
constexpr std::array<std::string_view, 5> kStartTemplates = {
    "ui/Prefab/UIRoot",     "ui/Win_LoadingWindow", "ui/Win_MainWindow",
    "ui/Win_TopDataWindow", "Prefab/Scene/Stage",
};

// Accepts any JSON and keeps where the first syntax fault is.
struct SyntaxOnly : nlohmann::json_sax<nlohmann::json> {
    std::size_t errorAt = 0;
    std::string what;
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t at, const std::string&, const nlohmann::detail::exception& e) override {
        errorAt = at;
        what = e.what();
        return false;
    }
};

int LineAt(std::string_view text, std::size_t at) {
    at = std::min(at, text.size());
    return 1 +
           static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

// nlohmann's message without its "[json.exception.parse_error.101] parse error at line 3, column 2: ".
std::string Reason(const std::string& what) {
    auto colon = what.find(": ");
    return colon == std::string::npos ? what : what.substr(colon + 2);
}

// Every JSON file's syntax: a broken one is a window, a template or an animation that would not
// load. It needs the files only (no engine, no log), so it runs beside the rest of the check.
std::vector<DataProblem> SyntaxProblems(const engine::Resources& files) {
    std::vector<DataProblem> problems;
    auto add = [&](std::string file, int line, std::string text) {
        problems.push_back({"", line, "", std::move(text), std::move(file)});
    };
    for (const std::string& file : files.ListFiles(".json")) {
        auto text = files.ReadFile(file);
        if (!text) {
            add(file, 0, "cannot be read");
            continue;
        }
        if (engine::PlainlyValidJson(*text)) continue;
        SyntaxOnly sax;
        if (!nlohmann::json::sax_parse(*text, &sax)) add(file, LineAt(*text, sax.errorAt), Reason(sax.what));
    }
    return problems;
}

// The templates built at start-up, with what they refer to: what they parse stays cached for the
// game. Then the syntax pass's problems, and the templates' own where the syntax pass said nothing
// of their file.
std::vector<DataProblem> CheckTemplates(const std::vector<std::string>& factoryTemplates,
                                        engine::SideTask<std::vector<DataProblem>>& syntax) {
    auto& eng = engine::Engine::Current();
    std::vector<std::string> needed(kStartTemplates.begin(), kStartTemplates.end());
    for (const std::string& name : factoryTemplates) needed.push_back("Prefab/Factory/" + name);
    std::vector<DataProblem> templateProblems;
    for (std::size_t i = 0; i < needed.size(); ++i) {
        const std::string& path = needed[i];
        std::string file = path + ".json";
        if (!eng.resources().FindFile(path, {".json"})) {
            templateProblems.push_back({"", 0, "", "missing (the game builds it at start-up)", file});
            continue;
        }
        engine::LogCapture log;
        // The start's own trees stay resolved for the game; the factories (one is built, once)
        // keep only their resolved nodes, which the game builds from.
        bool found = i < kStartTemplates.size() ? eng.templates().Get(path) != nullptr
                                                : eng.templates().Check(path, true);
        if (!found) templateProblems.push_back({"", 0, "", "not a template (no JSON object)", file});
        for (const auto& l : log.Lines())
            if (l.level == engine::LogLevel::Error) templateProblems.push_back({"", 0, "", l.text, file});
    }

    std::vector<DataProblem> problems = syntax.Get();
    // A template's syntax fault is said already.
    for (DataProblem& p : templateProblems) {
        bool said = std::any_of(problems.begin(), problems.end(),
                                [&](const DataProblem& q) { return q.file == p.file; });
        if (!said) problems.push_back(std::move(p));
    }
    return problems;
}

}  // namespace

std::vector<DataProblem> AssetCheck::Templates(const std::vector<std::string>& factoryTemplates) {
    const engine::Resources& files = engine::Engine::Current().resources();
    engine::SideTask<std::vector<DataProblem>> syntax([&files] { return SyntaxProblems(files); });
    return CheckTemplates(factoryTemplates, syntax);
}

std::vector<DataProblem> AssetCheck::Run(CheckedTables* keep) {
    // Started first, it is done by the time the tables and the templates are.
    const engine::Resources& files = engine::Engine::Current().resources();
    engine::SideTask<std::vector<DataProblem>> syntax([&files] { return SyntaxProblems(files); });
    std::vector<DataProblem> problems = DataCheck::Run(keep);
    // The factory templates the map table names (its own faults are in the data check's list).
    std::vector<std::string> factories;
    if (auto text = engine::Engine::Current().resources().LoadText("refdata/map")) {
        engine::LogCapture quiet;
        RefTable<RefMap> maps;
        D2TableMgr::LoadByTable(maps, D2TableMgr::LoadTableByText("map", *text, 2, 3));
        for (const auto& [id, m] : maps)
            if (!m.MapName.empty() &&
                std::find(factories.begin(), factories.end(), m.MapName) == factories.end())
                factories.push_back(m.MapName);
    }
    auto templates = CheckTemplates(factories, syntax);
    problems.insert(problems.end(), templates.begin(), templates.end());
    return problems;
}
