#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Unlock floor 1 with its "Free" button, let the worker strike for 30 s, then buy a level with
// the seeded cash through the floor's panel.
constexpr const char* kScript = R"({"cmd":"advance","seconds":1}
{"cmd":"text","path":"FactoryUI/Lock/btnUpgrade/Text"}
{"cmd":"tap","path":"FactoryUI/Lock/btnUpgrade"}
{"cmd":"advance","seconds":30}
{"cmd":"probe","name":"coin.1"}
{"cmd":"probe","name":"view.victims"}
{"cmd":"text","path":"Floor_1(Clone)/productLineUI/btnUpgrade/Text"}
{"cmd":"tap","path":"Floor_1(Clone)/productLineUI/btnUpgrade"}
{"cmd":"advance","frames":2}
{"cmd":"probe","name":"floor.1.level"}
{"cmd":"text","path":"Floor_1(Clone)/productLineUI/btnUpgrade/Text"}
{"cmd":"probe","name":"cash"}
{"cmd":"quit"}
)";

const char* kXvfb = "xvfb-run -a -s '-screen 0 600x1000x24'";

bool XvfbStarts() {
    std::string cmd =
        std::string("command -v xvfb-run >/dev/null 2>&1 && ") + kXvfb + " true >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
}

// A save holding only a cash balance (the store's own table).
void SeedSave(const fs::path& file, const char* gold) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    std::string sql = std::string(
                          "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT, value);"
                          "INSERT INTO prefs VALUES('Gold','text','") +
                      gold + "');";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

std::string RunGame(const fs::path& dir, const std::string& name, const std::string& prefix,
                    const std::string& flags) {
    fs::path save = dir / (name + ".db"), out = dir / (name + ".out");
    SeedSave(save, "1000000");
    std::string cmd = "XDG_DATA_HOME=" + (dir / "data").string() + " " + prefix + " " + FT_FARMTOWER_BIN +
                      " --script " + (dir / "script.jsonl").string() +
                      " --seed 11 --log-level error --save " + save.string() + " " + flags + " > " +
                      out.string() + " 2>" + (dir / (name + ".err")).string();
    int raw = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << name << " run failed: " << cmd;
    std::ifstream in(out);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// The script in a real window (accelerated renderer, the pointer as SDL events) answers exactly
// as it does headless.
TEST(WindowScript, UnlockAndStrikeGiveTheSameAnswersInAWindowAsHeadless) {
    if (!XvfbStarts()) GTEST_SKIP() << "Xvfb cannot be started here";
    fs::path dir = fs::temp_directory_path() / ("ft_window_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "script.jsonl") << kScript;
    std::string headless = RunGame(dir, "headless", "", "--headless");
    std::string window = RunGame(dir, "window", kXvfb, "--window");
    EXPECT_EQ(window, headless);

    std::vector<nlohmann::json> answers;
    std::istringstream lines(headless);
    for (std::string line; std::getline(lines, line);)
        answers.push_back(nlohmann::json::parse(line, nullptr, false));
    ASSERT_EQ(answers.size(), 13u) << headless;
    for (const auto& a : answers) EXPECT_TRUE(a.value("ok", false)) << a.dump();
    EXPECT_EQ(answers[1]["text"], "Free");
    EXPECT_GT(answers[4]["value"].get<double>(), 0.0) << "the strikes earned into the coin store";
    EXPECT_GT(answers[5]["value"].get<int>(), 0) << "victims run the line";
    EXPECT_EQ(answers[9]["value"], 2);
    EXPECT_NE(answers[10]["text"], answers[6]["text"]) << "the next level's price";
    EXPECT_LT(answers[11]["value"].get<double>(), 1e6);
    fs::remove_all(dir);
}

}  // namespace
