#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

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

namespace {

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

// Before, --export-save naming the save (in any spelling) overwrote it with the code, and the next
// start moved it aside as unreadable. Every spelling of the save or its files is refused now.
TEST_F(SaveTransferCli, ExportOntoTheSaveOrItsFilesIsRefused) {
    ASSERT_EQ(Run("--headless --seconds 5 --seed 3 --save a.db"), 0) << output;
    fs::create_directories(dir / "sub");
    fs::create_symlink(dir / "a.db", dir / "link.db");
    fs::create_hard_link(dir / "a.db", dir / "hard.db");
    std::string before = Bytes(dir / "a.db");
    for (const char* target :
         {"a.db", "./sub/../a.db", "link.db", "hard.db", "a.db-wal", "a.db-shm", "a.db.lock"}) {
        SCOPED_TRACE(target);
        EXPECT_EQ(Run(std::string("--save a.db --export-save ") + target), 1) << output;
        EXPECT_NE(output.find("is the save itself"), std::string::npos) << output;
        EXPECT_EQ(Bytes(dir / "a.db"), before);
    }
    EXPECT_EQ(Run("--save a.db --export-save other.ftsave"), 0) << output;
}

// A code file is read only up to its bound: a sparse 2 GiB file and /dev/zero are refused unread.
TEST_F(SaveTransferCli, CodeFilesPastTheBoundAreRefusedUnread) {
    ASSERT_EQ(Run("--headless --seconds 5 --seed 3 --save a.db"), 0) << output;
    std::string before = Bytes(dir / "a.db");
    { std::ofstream(dir / "big.ftsave") << ""; }
    fs::resize_file(dir / "big.ftsave", 2ull << 30);
    for (const char* file : {"big.ftsave", "/dev/zero"}) {
        SCOPED_TRACE(file);
        EXPECT_EQ(Run(std::string("--save a.db --yes --import-save ") + file), 1) << output;
        EXPECT_NE(output.find("too large"), std::string::npos) << output;
        EXPECT_EQ(Bytes(dir / "a.db"), before);
    }
}

// Two games on one save mixed their writes; an import while the game ran reported success and was
// then partly overwritten. Whoever holds the lock beside the save keeps it: a game, an import and
// an export on it are refused, and the save is untouched. A lock of a process that is gone never
// blocks.
TEST_F(SaveTransferCli, ASaveInUseIsRefusedToASecondGameAndToTransfers) {
    ASSERT_EQ(Run("--headless --seconds 5 --seed 3 --save a.db"), 0) << output;
    ASSERT_EQ(Run("--save a.db --export-save code.ftsave"), 0) << output;
    ASSERT_TRUE(fs::exists(dir / "a.db.lock"));  // left behind, and no obstacle
    std::string before = Bytes(dir / "a.db");
    {
        int fd = ::open((dir / "a.db.lock").c_str(), O_RDWR);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);  // as a running game holds it
        for (const char* args :
             {"--headless --seconds 5 --save a.db", "--save a.db --yes --import-save code.ftsave",
              "--save a.db --export-save out.ftsave"}) {
            SCOPED_TRACE(args);
            EXPECT_EQ(Run(args), 1) << output;
            EXPECT_NE(output.find("The save is in use by another Farm Tower"), std::string::npos) << output;
            EXPECT_EQ(Bytes(dir / "a.db"), before);
        }
        EXPECT_FALSE(fs::exists(dir / "out.ftsave"));
        ::close(fd);
    }
    EXPECT_EQ(Run("--headless --seconds 5 --save a.db"), 0) << output;
    // Another process holds it (flock -o: the lock is the flock process's own) and is killed: its
    // lock goes with it.
    ASSERT_EQ(
        std::system(
            ("cd " + dir.string() + " && (flock -o a.db.lock sleep 20 & echo $! > holder.pid)").c_str()),
        0);
    std::string pid;
    for (int i = 0; i < 100 && pid.empty(); ++i) {
        ::usleep(20000);
        std::getline(std::ifstream(dir / "holder.pid"), pid);
    }
    ::usleep(200000);
    EXPECT_EQ(Run("--headless --seconds 1 --save a.db"), 1) << output;
    ASSERT_EQ(std::system(("kill -9 " + pid).c_str()), 0);
    for (int i = 0; i < 100 && ::kill(std::stoi(pid), 0) == 0; ++i) ::usleep(20000);
    EXPECT_EQ(Run("--headless --seconds 1 --save a.db"), 0) << output;
    EXPECT_EQ(Bytes(dir / "a.db").empty(), false);
}

// A real second game while the first one runs.
TEST_F(SaveTransferCli, ASecondGameOnARunningSaveIsRefused) {
    std::ofstream(dir / "wait.sh") << "(sleep 3; echo '{\"cmd\":\"quit\"}') | " << FT_FARMTOWER_BIN
                                   << " --script - --save a.db > first.txt 2>&1 &\necho $! > first.pid\n";
    ASSERT_EQ(std::system(("cd " + dir.string() + " && sh wait.sh").c_str()), 0);
    // The first game holds the lock from its start; give it a moment to get there.
    for (int i = 0; i < 100 && !fs::exists(dir / "a.db"); ++i) ::usleep(20000);
    ::usleep(200000);
    EXPECT_EQ(Run("--headless --seconds 1 --save a.db"), 1) << output;
    EXPECT_NE(output.find("The save is in use by another Farm Tower"), std::string::npos) << output;
    // The first one ends by itself; wait for its answer before the folder goes.
    for (int i = 0; i < 250 && Bytes(dir / "first.txt").find("\"saved\"") == std::string::npos; ++i)
        ::usleep(20000);
    EXPECT_NE(Bytes(dir / "first.txt").find("\"saved\":true"), std::string::npos) << Bytes(dir / "first.txt");
    // It closes its database after that answer; the folder goes only once the process has.
    pid_t first = static_cast<pid_t>(std::stol(Bytes(dir / "first.pid")));
    for (int i = 0; i < 250 && ::kill(first, 0) == 0; ++i) ::usleep(20000);
}
