#include "refdata/AssetCheck.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/Engine.h"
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

}  // namespace

std::vector<DataProblem> AssetCheck::Templates(const std::vector<std::string>& factoryTemplates) {
    namespace fs = std::filesystem;
    std::vector<DataProblem> problems;
    auto& eng = engine::Engine::Current();
    const fs::path& root = eng.resources().root();
    auto add = [&](std::string file, int line, std::string text) {
        problems.push_back({"", line, "", std::move(text), std::move(file)});
    };

    // The templates built at start-up, with what they refer to, first: what they parse stays
    // cached for the game, and a file parsed here needs no syntax pass of its own.
    std::vector<std::string> needed(kStartTemplates.begin(), kStartTemplates.end());
    for (const std::string& name : factoryTemplates) needed.push_back("Prefab/Factory/" + name);
    std::vector<DataProblem> templateProblems;
    for (const std::string& path : needed) {
        std::string file = path + ".json";
        if (!eng.resources().FindFile(path, {".json"})) {
            templateProblems.push_back({"", 0, "", "missing (the game builds it at start-up)", file});
            continue;
        }
        engine::LogCapture log;
        const nlohmann::json* tree = eng.templates().Get(path);
        if (!tree) templateProblems.push_back({"", 0, "", "not a template (no JSON object)", file});
        for (const auto& l : log.Lines())
            if (l.level == engine::LogLevel::Error) templateProblems.push_back({"", 0, "", l.text, file});
    }

    // Every JSON file: a broken one is a window, a template or an animation that would not load.
    std::vector<std::string> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == ".json")
            files.push_back(it->path().lexically_relative(root).generic_string());
    std::sort(files.begin(), files.end());
    for (const std::string& file : files) {
        if (eng.resources().HasTemplate(std::string_view(file).substr(0, file.size() - 5))) continue;
        auto text = eng.resources().ReadFile(file);
        if (!text) {
            add(file, 0, "cannot be read");
            continue;
        }
        if (engine::PlainlyValidJson(*text)) continue;
        SyntaxOnly sax;
        if (!nlohmann::json::sax_parse(*text, &sax)) add(file, LineAt(*text, sax.errorAt), Reason(sax.what));
    }

    // A template's syntax fault is said already.
    for (DataProblem& p : templateProblems) {
        bool said = std::any_of(problems.begin(), problems.end(),
                                [&](const DataProblem& q) { return q.file == p.file; });
        if (!said) problems.push_back(std::move(p));
    }
    return problems;
}

std::vector<DataProblem> AssetCheck::Run() {
    std::vector<DataProblem> problems = DataCheck::Run();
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
    auto templates = Templates(factories);
    problems.insert(problems.end(), templates.begin(), templates.end());
    return problems;
}
