#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>

#include "platform/log/Log.h"
#include "platform/prefs/PrefsStore.h"

namespace fs = std::filesystem;

namespace {

class PrefsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetStderr(false);
        dir = fs::temp_directory_path() / ("ft_prefs_" + std::to_string(getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "save.db";
    }
    void TearDown() override { fs::remove_all(dir); }

    std::vector<fs::path> Aside() const {
        std::vector<fs::path> out;
        for (auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().find(".unreadable-") != std::string::npos &&
                e.path().extension() != ".db-wal")
                out.push_back(e.path());
        return out;
    }

    fs::path dir, file;
    engine::LogCapture log;
};

TEST_F(PrefsStoreTest, WritesSurviveReopeningAndKindsStayApart) {
    {
        engine::PrefsStore s(file);
        s.SetInt("Level", 12);
        s.SetFloat("Ratio", 0.25f);
        s.SetString("Gold", "123456789012345678901234");
        s.SetInt("Gone", 1);
        s.CommitFrame();
        s.DeleteKey("Gone");
    }  // closing commits what is pending
    engine::PrefsStore s(file);
    EXPECT_EQ(s.GetInt("Level", 0), 12);
    EXPECT_EQ(s.GetFloat("Ratio", 0), 0.25f);
    EXPECT_EQ(s.GetString("Gold", ""), "123456789012345678901234");
    EXPECT_FALSE(s.HasKey("Gone"));
    EXPECT_EQ(s.GetInt("Gold", -1), -1);  // a text does not read as an int
}

TEST_F(PrefsStoreTest, DeleteAllEmptiesTheFile) {
    {
        engine::PrefsStore s(file);
        s.SetInt("a", 1);
        s.Save();
        s.DeleteAll();
        s.SetInt("b", 2);
        s.Save();
    }
    engine::PrefsStore s(file);
    EXPECT_FALSE(s.HasKey("a"));
    EXPECT_EQ(s.GetInt("b", 0), 2);
}

TEST_F(PrefsStoreTest, TheFileIsReadableWithTheStandardSchema) {
    {
        engine::PrefsStore s(file);
        s.SetInt("HireCEOCount", 3);
        s.SetString("Gold", "99");
        s.Save();
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT kind, value FROM prefs WHERE key='HireCEOCount'", -1, &st, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "int");
    EXPECT_EQ(sqlite3_column_int(st, 1), 3);
    sqlite3_finalize(st);
    sqlite3_close(db);
}

// Rows edited with another tool: a value its kind cannot hold reaches the reader as text (which
// logs and converts or refuses it) rather than as a silent 0 or a cut-off number.
TEST_F(PrefsStoreTest, ARowItsKindCannotHoldIsKeptAsText) {
    {
        engine::PrefsStore s(file);
        s.SetInt("plain", 7);
        s.Save();
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO prefs VALUES ('word','int','abc'), ('wide','int',5000000000),"
                           "('huge','float',1e300), ('whole','float',3), ('null','int',NULL)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    engine::PrefsStore s(file);
    struct Case {
        const char* key;
        engine::PrefsStore::Value value;
    } cases[] = {
        {"plain", std::int32_t{7}},
        {"word", std::string("abc")},
        {"wide", std::string("5000000000")},
        {"huge", std::string("1.0e+300")},
        {"whole", 3.0f},
        {"null", std::string("")},
    };
    for (const auto& c : cases) EXPECT_EQ(s.Get(c.key), c.value) << c.key;
    EXPECT_TRUE(log.Contains("Save row wide holds no 32-bit int"));
}

TEST_F(PrefsStoreTest, CommittedWritesSurviveAKilledProcess) {
    int pipefd[2];
    ASSERT_EQ(pipe(pipefd), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(pipefd[0]);
        engine::PrefsStore s(file);
        for (int i = 0; i < 200; ++i) s.SetInt("key" + std::to_string(i), i * 7);
        s.CommitFrame();
        s.SetInt("uncommitted", 1);  // never committed: the kill takes it
        char ok = 'y';
        if (write(pipefd[1], &ok, 1) != 1) _exit(3);
        for (;;) pause();
    }
    close(pipefd[1]);
    char got = 0;
    ASSERT_EQ(read(pipefd[0], &got, 1), 1);
    close(pipefd[0]);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    engine::PrefsStore s(file);
    EXPECT_FALSE(s.movedAside());
    for (int i = 0; i < 200; ++i) EXPECT_EQ(s.GetInt("key" + std::to_string(i), -1), i * 7) << i;
    EXPECT_FALSE(s.HasKey("uncommitted"));
}

void WriteBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(PrefsStoreTest, RandomBytesAreMovedAsideAndPlayStartsFresh) {
    std::mt19937 gen(7);
    std::string junk(8192, '\0');
    for (auto& c : junk) c = static_cast<char>(gen());
    WriteBytes(file, junk);
    {
        engine::PrefsStore s(file);
        ASSERT_TRUE(s.movedAside());
        EXPECT_FALSE(s.HasKey("anything"));
        s.SetInt("fresh", 1);
        s.Save();
    }
    auto aside = Aside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(aside[0]), junk);  // kept byte for byte
    EXPECT_TRUE(log.Contains("is unreadable"));
    engine::PrefsStore again(file);
    EXPECT_EQ(again.GetInt("fresh", 0), 1);
}

TEST_F(PrefsStoreTest, ForeignAndTruncatedDatabasesAreMovedAside) {
    {
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        sqlite3_exec(db, "CREATE TABLE other (x)", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    {
        engine::PrefsStore s(file);
        EXPECT_TRUE(s.movedAside());
    }
    // a store cut in half
    {
        engine::PrefsStore s(file);
        for (int i = 0; i < 2000; ++i) s.SetString("k" + std::to_string(i), std::string(100, 'x'));
        s.Save();
    }
    {
        sqlite3* db = nullptr;  // fold the journal into the main file first
        sqlite3_open(file.c_str(), &db);
        sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    fs::resize_file(file, fs::file_size(file) / 2);
    engine::PrefsStore s(file);
    EXPECT_TRUE(s.movedAside());
    EXPECT_EQ(Aside().size(), 2u);
}

}  // namespace
