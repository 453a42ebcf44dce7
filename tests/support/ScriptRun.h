#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "game/ScriptRunner.h"

// Running automation scripts in tests: lines through a runner in this process, or the game
// binary on a script file. Answers are one JSON value per output line; a malformed line becomes
// a discarded value, which fails any check made on it.
inline std::vector<nlohmann::json> ParseAnswers(const std::string& text) {
    std::vector<nlohmann::json> answers;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        answers.push_back(nlohmann::json::parse(line, nullptr, false));
    return answers;
}

// Script lines through a runner of this process (the test's engine).
struct LinesRun {
    int failures;  // lines answered with "ok": false
    std::vector<nlohmann::json> answers;
    std::string text;
};

inline LinesRun RunLines(ScriptRunner& runner, const std::string& lines) {
    std::istringstream in(lines);
    std::ostringstream out;
    int failures = runner.Run(in, out);
    return {failures, ParseAnswers(out.str()), out.str()};
}

// A save holding the given rows, written with SQLite on the documented table, as a player's phone
// would hold it. `rows` are INSERT statements into prefs(key, kind, value).
inline void SeedSave(const std::filesystem::path& save, const std::string& rows) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(save.string().c_str(), &db), SQLITE_OK);
    std::string sql = "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value);" + rows;
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(db);
}

// The game binary run on an automation script, in a temporary folder of its own (the save, the
// player's data folder and the output; removed after the run).
struct ScriptRun {
    int status;
    std::vector<nlohmann::json> answers;
    std::string stdoutText;
};

struct ScriptRunOptions {
    std::string flags;    // more flags for the binary
    bool window = false;  // --window instead of --headless
    // Put before the binary: environment assignments or a wrapper such as xvfb-run.
    std::string prefix;
    // Gets the save file's path before the run (to seed a save).
    std::function<void(const std::filesystem::path& save)> prepare;
};

inline ScriptRun RunScript(const std::string& script, const ScriptRunOptions& o) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("ft_script_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::path file = dir / "script.jsonl", out = dir / "out.txt", save = dir / "save.db";
    std::ofstream(file) << script;
    if (o.prepare) o.prepare(save);
    std::string cmd = "XDG_DATA_HOME=" + (dir / "data").string() + " " + o.prefix + " " + FT_FARMTOWER_BIN +
                      (o.window ? " --window" : " --headless") + " --script " + file.string() + " --save " +
                      save.string() + " --log-level error " + o.flags + " > " + out.string() + " 2>/dev/null";
    int raw = std::system(cmd.c_str());
    std::ifstream in(out);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    fs::remove_all(dir);
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ParseAnswers(text), text};
}

inline ScriptRun RunScript(const std::string& script, const std::string& flags = "",
                           const std::function<void(const std::filesystem::path& save)>& prepare = {}) {
    return RunScript(script, ScriptRunOptions{flags, false, "", prepare});
}

// The prefix that runs a window under a virtual display, and whether one can start here.
inline constexpr const char* kXvfb = "xvfb-run -a -s '-screen 0 600x1000x24'";

inline bool XvfbStarts() {
    std::string cmd =
        std::string("command -v xvfb-run >/dev/null 2>&1 && ") + kXvfb + " true >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
}
