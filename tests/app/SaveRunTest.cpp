// The binary's runs around the save: refusals before the save is touched, runs kept apart, the
// results of saving in the script's answers and the exit status.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "support/ScratchDisk.h"

namespace fs = std::filesystem;

namespace {

// What one run of the binary left behind, for the test to judge after the process has ended.
struct SaveRunResult {
    // The exit code. A run cut off by the time limit shows as 124, the code timeout gives, and -1
    // means the shell itself did not exit normally.
    int status;
    std::string output;  // stdout and stderr
    std::vector<nlohmann::json> answers;
};

// Gives each test its own folder. The save sits alone in run/, while scripts, captured output and
// made-up inputs go elsewhere under dir, so a snapshot of run/ changes only when the binary
// touches the save or puts something beside it.
class SaveRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests that run at the same time apart. A leftover
        // folder of the same name is cleared before use.
        dir = fs::temp_directory_path() / ("ft_saverun_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "run");
        // Only the path is set; no save exists yet. Tests that need one make it with a first plain
        // run or by hand through SQLite.
        save = dir / "run" / "save.db";
    }
    void TearDown() override { fs::remove_all(dir); }

    // The binary with `args`, the player's data folder pointed at dir/xdg, ended after a minute.
    SaveRunResult Farmtower(const std::string& args, const std::string& env = "") {
        fs::path out = dir / "out.txt";
        // The shell splits this line, so args and env must bring their own quotes where a value is
        // empty or has spaces. env comes right after the env command, which lets a caller pass its
        // options, such as -u DISPLAY, as well as assignments.
        std::string cmd = "env " + env + " XDG_DATA_HOME=" + (dir / "xdg").string() + " timeout 60 " +
                          FT_FARMTOWER_BIN + " " + args + " > " + out.string() + " 2>&1";
        int raw = std::system(cmd.c_str());
        std::ifstream in(out);
        SaveRunResult r{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, {}, {}};
        std::string line;
        while (std::getline(in, line)) {
            r.output += line + "\n";
            // Parsing runs with exceptions off: a line that starts with a brace but is not JSON
            // becomes a discarded value. It still counts in answers.size(), so the size checks
            // notice it.
            if (!line.empty() && line[0] == '{')
                r.answers.push_back(nlohmann::json::parse(line, nullptr, false));
        }
        return r;
    }
    SaveRunResult Script(const std::string& script, const std::string& extra = "") {
        fs::path file = dir / "script.jsonl";
        // The temporary stream closes at the end of this statement, so the script is fully on disk
        // before the binary starts.
        std::ofstream(file) << script;
        return Farmtower("--script " + file.string() + " --save " + save.string() + " " + extra);
    }

    // Reads one value straight from the save file after a run, past the game's own code. A missing
    // file, table or key gives an empty string, so callers check for that before converting to a
    // number.
    std::string Stored(const std::string& key) {
        sqlite3* db = nullptr;
        std::string value;
        if (sqlite3_open_v2(save.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key=?1", -1, &st, nullptr);
            sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(st) == SQLITE_ROW)
                value = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            sqlite3_finalize(st);
        }
        // The handle is closed even when opening failed, since SQLite usually hands one out in
        // that case too.
        sqlite3_close(db);
        return value;
    }

    fs::path dir, save;
};

TEST_F(SaveRunTest, WithoutADisplayTheWindowModeRefusesAtOnce) {
    SaveRunResult r =
        Farmtower("--save " + save.string(), "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
    // The refusal must come before the save is opened, or an empty file would be left here.
    EXPECT_FALSE(fs::exists(save));
}

TEST_F(SaveRunTest, ARunWithItsOwnSaveKeepsItsFilesBesideIt) {
    SaveRunResult r = Farmtower("--headless --seconds 1 --save " + save.string());
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_FALSE(fs::exists(dir / "xdg" / "FarmTower")) << "the player's data folder was touched";
    // Without --data-dir the log takes the save's name: save.db gives save.log in the same folder.
    // With --data-dir, as in the second run, it is farmtower.log in that folder.
    std::ifstream log(dir / "run" / "save.log");
    std::string text((std::istreambuf_iterator<char>(log)), {});
    EXPECT_NE(text.find("Launch Awake Begin"), std::string::npos);

    r = Farmtower("--headless --seconds 1 --save " + save.string() + " --data-dir " +
                  (dir / "data").string());
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(fs::exists(dir / "data" / "farmtower.log"));
    EXPECT_FALSE(fs::exists(dir / "xdg" / "FarmTower"));
}

TEST_F(SaveRunTest, AFolderOrADeviceGivenAsTheSaveIsRefused) {
    fs::create_directories(dir / "folder");
    // A file inside the folder shows that the refusal left the contents alone as well as the
    // folder.
    std::ofstream(dir / "folder" / "keep.txt") << "mine";
    for (fs::path target : {dir / "folder", fs::path("/dev/null")}) {
        SCOPED_TRACE(target.string());
        SaveRunResult r = Farmtower("--headless --seconds 1 --save " + target.string());
        EXPECT_EQ(r.status, 1) << r.output;
        EXPECT_NE(r.output.find("refused"), std::string::npos) << r.output;
    }
    EXPECT_TRUE(fs::is_directory(dir / "folder"));
    EXPECT_TRUE(fs::exists(dir / "folder" / "keep.txt"));
    // Nothing under dir may have been renamed to an "unreadable" name. The search covers the whole
    // path, so this test's own name, which is part of dir, must not contain that word.
    for (auto& e : fs::directory_iterator(dir))
        EXPECT_EQ(e.path().string().find("unreadable"), std::string::npos);
}

TEST_F(SaveRunTest, AMissingOrEmptyAssetsFolderLeavesTheSaveAlone) {
    ASSERT_EQ(Farmtower("--headless --seconds 1 --save " + save.string()).status, 0);
    // Taken after a successful run, so there is a real save to compare with after both refusals.
    auto before = scratch::Snapshot(dir / "run");
    fs::create_directories(dir / "empty");
    for (fs::path assets : {dir / "empty", dir / "missing"}) {
        SCOPED_TRACE(assets.string());
        SaveRunResult r =
            Farmtower("--headless --seconds 1 --assets " + assets.string() + " --save " + save.string());
        EXPECT_EQ(r.status, 1) << r.output;
        EXPECT_NE(r.output.find("Assets folder"), std::string::npos) << r.output;
    }
    EXPECT_EQ(scratch::Snapshot(dir / "run"), before);
}

// --seconds takes what the script's advance takes; errors are one short line.
TEST_F(SaveRunTest, SecondsAreBoundedAndTheErrorIsShort) {
    // 604800 is seven days in seconds and the limit the error must name, so 604801 is one too
    // many. 1e999 does not fit a double, and 2x has a rest after the number. Zero is allowed and
    // simply ends with status 0.
    struct Case {
        const char* value;
        int status;
    } cases[] = {{"0", 0}, {"-1", 2}, {"nan", 2}, {"inf", 2}, {"604801", 2}, {"1e999", 2}, {"2x", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        SaveRunResult r =
            Farmtower(std::string("--headless --seconds ") + c.value + " --save " + save.string());
        EXPECT_EQ(r.status, c.status) << r.output;
        // An accepted value runs the game, whose output has no length limit; only usage errors are
        // checked below.
        if (c.status != 2) continue;
        EXPECT_NE(r.output.find("604800"), std::string::npos) << r.output;
        EXPECT_LT(r.output.size(), 200u) << r.output;
    }
}

// The headless clock runs far ahead of the real one; the save must not say the player left in
// the future, or the next real run would count negative time away.
TEST_F(SaveRunTest, AHeadlessRunNeverStampsTheFuture) {
    // 900 simulated seconds pass in far less real time, so a stamp taken from the simulated clock
    // would lie minutes ahead of std::time.
    ASSERT_EQ(Farmtower("--headless --seconds 900 --save " + save.string()).status, 0);
    std::string left = Stored("OfflineDate");
    ASSERT_FALSE(left.empty());
    // The stamp is text holding Unix seconds. The one second of slack allows for rounding at a
    // second's edge.
    EXPECT_LE(std::stoll(left), static_cast<long long>(std::time(nullptr)) + 1);

    // The second run continues from the same save and jumps a whole day ahead, a much larger lead
    // than the 900 seconds, before quit saves.
    SaveRunResult r = Script(
        "{\"cmd\":\"advance\",\"seconds\":2}\n{\"cmd\":\"clock\",\"advance\":86400}\n{\"cmd\":\"quit\"}\n");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_LE(std::stoll(Stored("OfflineDate")), static_cast<long long>(std::time(nullptr)) + 1);
}

TEST_F(SaveRunTest, FocusAndQuitAnswerWhetherTheSaveWasWritten) {
    SaveRunResult r = Script(R"({"cmd":"advance","seconds":2}
{"cmd":"focus","value":false}
{"cmd":"focus","value":true}
{"cmd":"quit"}
)");
    ASSERT_EQ(r.answers.size(), 4u) << r.output;
    // The whole object is compared, so an extra key such as an error would fail too. Regaining
    // focus carries no "saved" key, because that answer reports no write.
    EXPECT_EQ(r.answers[1], nlohmann::json({{"line", 2}, {"ok", true}, {"saved", true}}));
    EXPECT_FALSE(r.answers[2].contains("saved"));
    EXPECT_EQ(r.answers[3], nlohmann::json({{"line", 4}, {"ok", true}, {"saved", true}}));
    EXPECT_EQ(r.status, 0);
}

// A save the player cannot write: it is loaded, the player is told once on screen and in the log,
// focus and quit answer that nothing was saved, and the run ends non-zero.
TEST_F(SaveRunTest, AReadOnlySaveIsPlayedWithoutSavingAndSaysSo) {
    // The first run creates a valid save with its prefs table, which the edit below needs. Both
    // must happen before the folder becomes read-only.
    ASSERT_EQ(Farmtower("--headless --seconds 2 --save " + save.string()).status, 0);
    {
        sqlite3* db = nullptr;
        sqlite3_open(save.c_str(), &db);
        sqlite3_exec(db, "INSERT OR REPLACE INTO prefs VALUES ('Gold', 'text', '7777')", nullptr, nullptr,
                     nullptr);
        sqlite3_close(db);
    }
    auto before = scratch::Snapshot(dir / "run");
    // The guard lives until the end of the test body, so the scripted run and the plain run both
    // meet the read-only folder.
    scratch::ReadOnlyFolder ro(dir / "run");
    if (!ro.ok()) GTEST_SKIP() << "no read-only folder can be made here";
    SaveRunResult r = Script(R"({"cmd":"advance","seconds":1}
{"cmd":"probe","name":"cash"}
{"cmd":"text","path":"Win_MsgTipWindow/Root/imgBG/txtTitle"}
{"cmd":"advance","seconds":3}
{"cmd":"focus","value":false}
{"cmd":"quit"}
)");
    ASSERT_EQ(r.answers.size(), 6u) << r.output;
    EXPECT_EQ(r.answers[1]["value"], 7777) << r.output;
    EXPECT_EQ(r.answers[2]["text"], "Progress is not being saved: the save file or its folder is read-only");
    EXPECT_EQ(r.answers[4]["ok"], false);
    EXPECT_EQ(r.answers[4]["saved"], false);
    EXPECT_NE(r.answers[4]["error"].get<std::string>().find("the save failed"), std::string::npos);
    EXPECT_EQ(r.answers[5]["saved"], false);
    EXPECT_NE(r.status, 0);
    std::size_t told = 0;
    // Counts every occurrence: ++at moves one character past the last hit, so the same one is not
    // found again.
    for (std::size_t at = 0; (at = r.output.find("playing without saving", at)) != std::string::npos; ++at)
        ++told;
    EXPECT_EQ(told, 1u) << r.output;

    // Without a script there is no answer to carry the failure, so the log line and exit status 1
    // must tell it.
    SaveRunResult plain = Farmtower("--headless --seconds 1 --save " + save.string());
    EXPECT_EQ(plain.status, 1);
    EXPECT_NE(plain.output.find("The final save failed"), std::string::npos) << plain.output;
    EXPECT_EQ(scratch::Snapshot(dir / "run"), before);
}

TEST_F(SaveRunTest, AStoredTextThatIsNotUtf8IsAnswered) {
    {
        sqlite3* db = nullptr;
        sqlite3_open(save.c_str(), &db);
        // The table is built by hand, as no run has made a save yet. FF can never occur in UTF-8,
        // and C3 starts a two-byte character whose second byte is missing.
        sqlite3_exec(db,
                     "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value);"
                     "INSERT INTO prefs VALUES ('Name', 'text', CAST(X'41FF42C3' AS TEXT))",
                     nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    SaveRunResult r = Script("{\"cmd\":\"probe\",\"name\":\"store.Name\"}\n{\"cmd\":\"quit\"}\n");
    ASSERT_EQ(r.answers.size(), 2u) << r.output;
    EXPECT_EQ(r.answers[0]["ok"], true);
    // Each bad byte comes back as U+FFFD, which is EF BF BD in UTF-8, and the good letters stay.
    // The literal is split before B because B is a hex digit and would otherwise be read as part
    // of the \xBD escape.
    EXPECT_EQ(r.answers[0]["value"],
              "A\xEF\xBF\xBD"
              "B\xEF\xBF\xBD");
    EXPECT_EQ(r.status, 0) << r.output;
}

}  // namespace

// Before, an empty --save or --data-dir ended in an uncaught exception, and --seed took -1, a
// number past 64 bits or nothing and clamped it. Each is a one-line usage error now (status 2).
TEST_F(SaveRunTest, UnusableSaveDataDirAndSeedFlagsAreUsageErrors) {
    ASSERT_EQ(Farmtower("--headless --seconds 1 --save " + save.string()).status, 0);
    auto before = scratch::Snapshot(dir / "run");
    // The inner quotes are for the shell: '' reaches the binary as an empty argument and ' 5'
    // keeps its leading space. 18446744073709551616 is 2^64, one more than an unsigned 64-bit
    // number can hold.
    struct Case {
        const char* flags;
        const char* says;
    } cases[] = {
        {"--save ''", "--save"},   {"--data-dir ''", "--data-dir"},
        {"--seed -1", "--seed"},   {"--seed 18446744073709551616", "--seed"},
        {"--seed ''", "--seed"},   {"--seed 12abc", "--seed"},
        {"--seed ' 5'", "--seed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        std::string args = std::string("--headless --seconds 1 ") + c.flags;
        // The cases for other flags still get the test's save. The --save case must not, or a
        // second, usable value would follow the empty one.
        if (std::string(c.flags).find("--save") == std::string::npos) args += " --save " + save.string();
        SaveRunResult r = Farmtower(args);
        EXPECT_EQ(r.status, 2) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
        EXPECT_LT(r.output.size(), 200u) << r.output;
        // Exactly one newline means the error is one complete line with no log output around it.
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
    }
    EXPECT_EQ(scratch::Snapshot(dir / "run"), before);
    // The largest 64-bit value, 2^64 - 1, is still accepted, which pins the limit from the other
    // side. It comes after the snapshot check because this run may write the save.
    EXPECT_EQ(Farmtower("--headless --seconds 1 --seed 18446744073709551615 --save " + save.string()).status,
              0);
}

// Before, a --font that is no font logged an error, drew no text at all, exited 0 and wrote the
// save. It is refused now before the save is touched.
TEST_F(SaveRunTest, AFontThatIsNoFontIsRefusedBeforeTheSave) {
    ASSERT_EQ(Farmtower("--headless --seconds 1 --save " + save.string()).status, 0);
    auto before = scratch::Snapshot(dir / "run");
    std::ofstream(dir / "text.ttf") << "not a font at all\n";
    {
        std::ofstream noise(dir / "noise.ttf", std::ios::binary);
        // Fixed noise, the same on every run. 7919 is odd, so the low byte goes through all 256
        // values before it repeats; the first bytes are 0, 239 and 222.
        for (int i = 0; i < 4096; ++i) noise.put(static_cast<char>((i * 7919) & 0xFF));
    }
    std::ofstream(dir / "empty.ttf").close();
    struct Case {
        fs::path font;
        const char* says;
    } cases[] = {{dir / "text.ttf", "not a font"},
                 {dir / "noise.ttf", "not a font"},
                 {dir / "empty.ttf", "empty"},
                 {"/dev/null", "not a regular file"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.font.string());
        SaveRunResult r =
            Farmtower("--headless --seconds 1 --font " + c.font.string() + " --save " + save.string());
        EXPECT_EQ(r.status, 1) << r.output;
        EXPECT_NE(r.output.find("Font " + c.font.string() + " refused"), std::string::npos) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    }
    EXPECT_EQ(scratch::Snapshot(dir / "run"), before);
}

// Before, an assets folder with an empty floor table, a missing or cut world table, or a broken
// main window or factory template started, exited 0 and wrote the save (an hour away was used up
// unpaid). Each is refused before the save opens, naming the file and, where there is one, the line.
TEST_F(SaveRunTest, BrokenTablesAndTemplatesAreRefusedBeforeTheSaveOpens) {
    ASSERT_EQ(Farmtower("--headless --seconds 1 --save " + save.string()).status, 0);
    auto before = scratch::Snapshot(dir / "run");
    fs::path assets = dir / "assets";
    // Keeps only the first `keep` bytes of a file. The whole text is read and the input closed
    // before the same path is opened with trunc, which empties it.
    auto cut = [](const fs::path& file, std::size_t keep) {
        std::ifstream in(file, std::ios::binary);
        std::string text(std::istreambuf_iterator<char>(in), {});
        in.close();
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text.substr(0, keep);
    };
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> breakIt;
        const char* says;
    } cases[] = {
        {"empty floor table",
         [](const fs::path& a) { std::ofstream(a / "refdata/floor.txt", std::ios::trunc); }, "refdata/floor"},
        {"missing world table", [](const fs::path& a) { fs::remove(a / "refdata/world.txt"); },
         "refdata/world: table missing"},
        {"cut world table", [&](const fs::path& a) { cut(a / "refdata/world.txt", 130); },
         "refdata/world line 4"},
        {"cut main window", [&](const fs::path& a) { cut(a / "ui/Win_MainWindow.json", 2000); },
         "ui/Win_MainWindow.json line "},
        {"missing main window", [](const fs::path& a) { fs::remove(a / "ui/Win_MainWindow.json"); },
         "ui/Win_MainWindow.json: missing"},
        {"broken factory template",
         [](const fs::path& a) {
             std::ofstream(a / "Prefab/Factory/Factory_Chicken.json", std::ios::trunc) << "{\"name\": ";
         },
         "Prefab/Factory/Factory_Chicken.json line 1"},
        {"a factory template naming a missing one",
         [](const fs::path& a) {
             // This one is well-formed JSON, so it is refused only if the check also follows the
             // template names inside a template.
             std::ofstream(a / "Prefab/Factory/Factory_Chicken.json", std::ios::trunc)
                 << "{\"name\": \"F\", \"children\": [{\"template\": \"Prefab/Nowhere\"}]}";
         },
         "Template reference missing: Prefab/Nowhere"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh full copy, so the damage of the case before cannot cause
        // its refusal.
        fs::remove_all(assets);
        fs::copy(FT_ASSETS_DIR, assets, fs::copy_options::recursive);
        c.breakIt(assets);
        SaveRunResult r =
            Farmtower("--headless --seconds 3600 --assets " + assets.string() + " --save " + save.string());
        EXPECT_EQ(r.status, 1) << r.output;
        EXPECT_NE(r.output.find("cannot run the game"), std::string::npos) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
        // Compared after each case, so a changed save is reported under the name of the case that
        // changed it.
        EXPECT_EQ(scratch::Snapshot(dir / "run"), before);
    }
}
