#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class SaveTransferCli : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "ft_savecli_XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
    }
    void TearDown() override { fs::remove_all(dir); }

    // Exit status; stdin from `input`.
    int Run(const std::string& args, const std::string& input = "") {
        std::ofstream(dir / "stdin.txt") << input;
        std::string cmd = "cd " + dir.string() + " && XDG_DATA_HOME=" + dir.string() + " " +
                          FT_FARMTOWER_BIN + " " + args + " < stdin.txt > out.txt 2>&1";
        int raw = std::system(cmd.c_str());
        std::ifstream in(dir / "out.txt");
        output.assign(std::istreambuf_iterator<char>(in), {});
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }

    std::vector<std::string> Rows(const std::string& file) {
        std::vector<std::string> rows;
        sqlite3* db = nullptr;
        sqlite3_open_v2((dir / file).string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT key, kind, quote(value) FROM prefs ORDER BY key", -1, &st, nullptr);
        while (st && sqlite3_step(st) == SQLITE_ROW)
            rows.push_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) + "|" +
                           reinterpret_cast<const char*>(sqlite3_column_text(st, 1)) + "|" +
                           reinterpret_cast<const char*>(sqlite3_column_text(st, 2)));
        sqlite3_finalize(st);
        sqlite3_close(db);
        return rows;
    }

    fs::path dir;
    std::string output;
};

}  // namespace

TEST_F(SaveTransferCli, ExportThenImportOnAFreshSaveRestoresEveryKey) {
    ASSERT_EQ(Run("--headless --seconds 30 --seed 3 --save a.db"), 0) << output;
    ASSERT_EQ(Run("--save a.db --export-save code.txt"), 0) << output;
    EXPECT_NE(output.find("Save exported to code.txt"), std::string::npos) << output;

    // Asked first; anything but yes changes nothing.
    EXPECT_EQ(Run("--save b.db --import-save code.txt", "n\n"), 1);
    EXPECT_NE(output.find("World 100"), std::string::npos) << output;
    EXPECT_NE(output.find("Nothing was changed."), std::string::npos) << output;
    EXPECT_FALSE(fs::exists(dir / "b.db"));

    ASSERT_EQ(Run("--save b.db --import-save code.txt", "y\n"), 0) << output;
    auto a = Rows("a.db");
    EXPECT_GT(a.size(), 20u);
    EXPECT_EQ(Rows("b.db"), a);
    EXPECT_NE(output.find("kept as"), std::string::npos);
}

TEST_F(SaveTransferCli, ADamagedCodeIsRefusedAndTheSaveStaysAsItWas) {
    ASSERT_EQ(Run("--headless --seconds 5 --seed 3 --save a.db"), 0) << output;
    ASSERT_EQ(Run("--save a.db --export-save code.txt"), 0) << output;
    std::string code;
    std::getline(std::ifstream(dir / "code.txt"), code);
    code[code.size() / 3] = code[code.size() / 3] == 'Q' ? 'R' : 'Q';
    std::ofstream(dir / "bad.txt") << code << "\n";
    auto before = Rows("a.db");
    EXPECT_EQ(Run("--save a.db --import-save bad.txt --yes"), 1);
    EXPECT_NE(output.find("damaged"), std::string::npos) << output;
    EXPECT_EQ(Rows("a.db"), before);
    EXPECT_EQ(Run("--save missing.db --export-save x.txt"), 1);
    EXPECT_NE(output.find("No save to export"), std::string::npos) << output;
}
