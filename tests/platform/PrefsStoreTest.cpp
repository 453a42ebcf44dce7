/*
 * Runs the save store against real SQLite files in a scratch folder and checks what lands on disk
 * and what the player is told. A typical test writes through one store, closes it by leaving a
 * scope, then looks again through a second store, a bare SQLite connection or a byte comparison.
 * Content that cannot be a save must be moved aside and replaced by a fresh one. A lock, a
 * read-only folder or a full disk must leave the save in place and show up through problem(). The
 * log capture shared by the tests of the fixture shows whether a message came, and whether it came
 * once.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <thread>

#include "platform/log/Log.h"
#include "platform/prefs/PrefsStore.h"
#include "support/ScratchDisk.h"

namespace fs = std::filesystem;

namespace {

class PrefsStoreTest : public ::testing::Test {
protected:
    // The folder name joins the process id and the test name, so test processes running side by
    // side do not share a save. Only the folder is made: the save file itself does not exist until
    // a test or a store creates it.
    void SetUp() override {
        engine::Log::SetStderr(false);
        dir = fs::temp_directory_path() / ("ft_prefs_" + std::to_string(getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "save.db";
    }
    void TearDown() override { fs::remove_all(dir); }

    // The mark may stand anywhere in the name. Names ending in .db-wal are left out, so a journal
    // moved along with its database does not count as a second save. Directory order is not
    // defined, which is why callers index the result only after checking that it holds one entry.
    std::vector<fs::path> Aside() const {
        std::vector<fs::path> out;
        for (auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().find(".unreadable-") != std::string::npos &&
                e.path().extension() != ".db-wal")
                out.push_back(e.path());
        return out;
    }

    // Runs SQL on the save as another program would, outside the store.
    void Sql(const char* sql) const {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        // The result is kept until the connection is closed, because a failed ASSERT returns at
        // once and would leave the file open. It returns from this helper only, so callers that
        // must stop wrap the call in ASSERT_NO_FATAL_FAILURE.
        int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        sqlite3_close(db);
        ASSERT_EQ(rc, SQLITE_OK) << sql;
    }

    fs::path dir, file;
    engine::LogCapture log;
};

TEST_F(PrefsStoreTest, WritesSurviveReopeningAndKindsStayApart) {
    {
        engine::PrefsStore s(file);
        s.SetInt("Level", 12);
        s.SetFloat("Ratio", 0.25f);
        // With 24 digits the number is far beyond a 64-bit integer (about 9.2e18), so it comes
        // back whole only if it is stored as text.
        s.SetString("Gold", "123456789012345678901234");
        s.SetInt("Gone", 1);
        // The commit puts "Gone" into the file first. The delete after it is then still pending
        // when the scope ends, so only closing the store can remove the row.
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
        // The order matters: "a" is already in the file, so its row has to be removed there, while
        // "b", set after the delete, must not be swept away with it.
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
    // Bare SQLite calls pin the table name, the column names and the word used for the kind, which
    // a store reading its own file back would not notice changing.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(
        sqlite3_prepare_v2(db, "SELECT kind, value FROM prefs WHERE key='HireCEOCount'", -1, &st, nullptr),
        SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "int");
    EXPECT_EQ(sqlite3_column_int(st, 1), 3);
    // The text pointer from the row is valid only until the statement is stepped or finalized, so
    // the comparisons come before this.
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
    ASSERT_NO_FATAL_FAILURE(
        Sql("INSERT INTO prefs VALUES ('word','int','abc'), ('wide','int',5000000000),"
            "('huge','float',1e300), ('whole','float',3), ('null','int',NULL)"));
    engine::PrefsStore s(file);
    // 5000000000 is above the int limit of 2147483647 and 1e300 is above the float limit of about
    // 3.4e38, so both come back as the text SQLite makes of them. The integer 3 under kind float
    // fits and is read as 3.0f.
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

// A write of the value the file holds is none, unless writing it would store another row: rows
// another program wrote in another type or kind, a float kept as a double, another zero.
TEST_F(PrefsStoreTest, WritingTheStoredValueAgainWritesNothingButAlwaysLeavesTheWrittenRow) {
    {
        engine::PrefsStore s(file);
        s.SetInt("level", 7);
        s.SetFloat("zero", 0.0f);
        s.SetString("name", "Fox");
        s.Save();
    }
    // Each row reads as a plain value but is stored differently from the way the store would write
    // it: an integer under float, a number under text, a double that is not a float, and a text of
    // three bytes with a zero in the middle.
    ASSERT_NO_FATAL_FAILURE(
        Sql("INSERT INTO prefs VALUES ('whole','float',3), ('digits','text',42),"
            "('third','float',0.1), ('nul','text',CAST(X'610062' AS TEXT))"));
    {
        engine::PrefsStore s(file);
        s.SetInt("level", 7);
        s.SetString("name", "Fox");
        EXPECT_FALSE(s.HasPending());
        // After these two calls the value equals the one in the file, yet a write of 8 was asked
        // for in between. Comparing with the file alone would have to cancel that write; the test
        // expects it to stay pending.
        s.SetInt("level", 8);
        s.SetInt("level", 7);  // back to the stored value before the commit: still written
        EXPECT_TRUE(s.HasPending());
        ASSERT_TRUE(s.Save());
        s.SetInt("level", 7);
        // Negative zero compares equal to the stored 0.0f, so a plain equality test would drop
        // this write. The sign bit is checked at the end.
        s.SetFloat("zero", -0.0f);
        s.SetFloat("whole", 3.0f);
        s.SetString("digits", "42");
        // The row holds the double 0.1, while the float read from it widens to about
        // 0.100000001490116. Writing the float back therefore changes the row, although the reader
        // sees the same value.
        s.SetFloat("third", s.GetFloat("third", 0));
        s.SetString("nul", s.GetString("nul", ""));
        ASSERT_TRUE(s.Save());
        // now stored as this store writes them: the same values are no writes any more
        s.SetFloat("whole", 3.0f);
        s.SetString("digits", "42");
        s.SetFloat("third", s.GetFloat("third", 0));
        // The text was cut at its zero byte when it was read, so the write above stored just "a"
        // and this one repeats it.
        s.SetString("nul", "a");
        EXPECT_FALSE(s.HasPending());
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT key, kind, typeof(value), value FROM prefs ORDER BY key", -1,
                                 &st, nullptr),
              SQLITE_OK);
    // All rows go into one string in key order, so a missing row, an extra row, a wrong kind or a
    // leftover storage type each shows up in a single comparison.
    std::string rows;
    std::map<std::string, double> reals;
    while (sqlite3_step(st) == SQLITE_ROW) {
        std::string key = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        rows += key + " " + reinterpret_cast<const char*>(sqlite3_column_text(st, 1)) + " " +
                reinterpret_cast<const char*>(sqlite3_column_text(st, 2)) + "\n";
        reals[key] = sqlite3_column_double(st, 3);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    EXPECT_EQ(rows,
              "digits text text\n"
              "level int integer\n"
              "name text text\n"
              "nul text text\n"
              "third float real\n"
              "whole float real\n"
              "zero float real\n");
    EXPECT_EQ(reals["third"], static_cast<double>(0.1f));
    EXPECT_TRUE(std::signbit(reals["zero"]));
}

TEST_F(PrefsStoreTest, CommittedWritesSurviveAKilledProcess) {
    // The child sends one byte through the pipe after its commit and the parent blocks until it
    // arrives, so the kill comes after the commit without any guess at timing.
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
        // _exit leaves without running destructors, so the store cannot commit the pending write
        // on the way out.
        if (write(pipefd[1], &ok, 1) != 1) _exit(3);
        // Waiting here keeps the store open. Returning would close it, which commits what is
        // pending, and the child would go on running the test as a second copy of the parent.
        for (;;) pause();
    }
    // The parent must give up its own write end: if the child died early, the read would otherwise
    // wait for ever instead of returning 0.
    close(pipefd[1]);
    char got = 0;
    ASSERT_EQ(read(pipefd[0], &got, 1), 1);
    close(pipefd[0]);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    // Shows that the child was ended by a signal and did not leave through its error exit.
    ASSERT_TRUE(WIFSIGNALED(status));

    engine::PrefsStore s(file);
    EXPECT_FALSE(s.movedAside());
    for (int i = 0; i < 200; ++i) EXPECT_EQ(s.GetInt("key" + std::to_string(i), -1), i * 7) << i;
    EXPECT_FALSE(s.HasKey("uncommitted"));
}

// The stream is closed on return, so the bytes are handed over before a store opens the file.
void WriteBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(PrefsStoreTest, RandomBytesAreMovedAsideAndPlayStartsFresh) {
    // The fixed seed gives the same 8192 bytes on each run, so a failure can be repeated.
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
    // A second opening must find the fresh save under the old name, which shows that play went on
    // there and not in the file moved aside.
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
        // 2000 values of 100 characters make at least 200000 bytes, so the file spans many pages
        // and half of it cannot hold what its header and tables refer to.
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
    // One file from each part of the test: the second move must pick another name and not
    // overwrite the first.
    EXPECT_EQ(Aside().size(), 2u);
}

// A second program's connection to the save, holding a lock until it is released.
class OtherProgram {
public:
    enum class Lock { Write, Exclusive };
    // A constructor cannot use ASSERT, so success is kept in held_ and tests check it before
    // relying on the lock. The exclusive kind also inserts into prefs, so the save must have been
    // seeded first.
    OtherProgram(const fs::path& file, Lock lock) {
        sqlite3_open(file.c_str(), &db_);
        if (lock == Lock::Exclusive) {
            // Readers are shut out as well.
            sqlite3_exec(db_, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
            held_ = sqlite3_exec(db_, "BEGIN EXCLUSIVE; INSERT INTO prefs VALUES('other','int',1)", nullptr,
                                 nullptr, nullptr) == SQLITE_OK;
        } else {
            held_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
        }
    }
    ~OtherProgram() { Release(); }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;
    // Tells whether the lock was obtained at the start; it stays true after Release.
    bool held() const { return held_; }
    // Rolls back, so the row inserted to take the lock never reaches the save. The cleared pointer
    // makes a second call do nothing, which lets the destructor follow an explicit release.
    void Release() {
        if (!db_) return;
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
        db_ = nullptr;
    }

private:
    sqlite3* db_ = nullptr;
    bool held_ = false;
};

// The store closes on return, so its own connection is gone before a test takes a lock or makes
// the folder read-only.
void SeedSave(const fs::path& file) {
    engine::PrefsStore s(file);
    s.SetString("Gold", "4200");
    s.SetInt("FLOOR_LEVEL_1_1", 17);
    ASSERT_TRUE(s.Save());
}

// Waits of well under a second keep the tests quick in which a lock is never released while the
// store waits.
engine::PrefsOptions ShortWaits() {
    engine::PrefsOptions o;
    o.lockWait = std::chrono::milliseconds(300);
    o.saveLockWait = std::chrono::milliseconds(50);
    o.frameLockWait = std::chrono::milliseconds(1);
    o.retryPause = std::chrono::milliseconds(0);
    return o;
}

TEST_F(PrefsStoreTest, AnEmptyFileIsAFreshSaveSaidOnce) {
    WriteBytes(file, "");
    {
        engine::PrefsStore s(file);
        EXPECT_FALSE(s.movedAside());
        EXPECT_FALSE(s.problem());
        s.SetInt("fresh", 1);
        EXPECT_TRUE(s.Save());
    }
    EXPECT_EQ(
        log.Count(engine::LogLevel::Info, "Save file " + file.string() + " is empty; starting a fresh save"),
        1);
    EXPECT_TRUE(Aside().empty());
    EXPECT_EQ(engine::PrefsStore(file).GetInt("fresh", 0), 1);
}

TEST_F(PrefsStoreTest, AFolderOrADeviceIsNeverTakenForASave) {
    fs::create_directories(file);
    // A file inside the folder shows that its contents were left alone too, not just the folder
    // itself.
    WriteBytes(file / "keep.txt", "mine");
    {
        engine::PrefsStore s(file);
        EXPECT_TRUE(s.readOnly());
        EXPECT_TRUE(s.problem());
        s.SetInt("x", 1);
        EXPECT_FALSE(s.Save());
    }
    EXPECT_TRUE(fs::is_directory(file));
    EXPECT_EQ(ReadBytes(file / "keep.txt"), "mine");
    EXPECT_TRUE(Aside().empty());
    EXPECT_TRUE(engine::PrefsStore::RefuseAsSaveFile(file));
    EXPECT_TRUE(engine::PrefsStore::RefuseAsSaveFile("/dev/null"));
    // A path with nothing there is accepted, since a new save can be created at it.
    EXPECT_FALSE(engine::PrefsStore::RefuseAsSaveFile(dir / "missing.db"));
}

// Another program's tables, or a prefs table in which every write would add a row: moved aside
// byte for byte (no switch to WAL first), and the game starts fresh beside it.
TEST_F(PrefsStoreTest, ForeignDatabasesAreMovedAsideUnchanged) {
    // The first has no prefs table, the second has the right columns but no primary key, and the
    // third has a key but other column names.
    const char* cases[] = {
        "CREATE TABLE other (x); INSERT INTO other VALUES (1)",
        "CREATE TABLE prefs (key TEXT, kind TEXT, value); INSERT INTO prefs VALUES ('Gold','text','5')",
        "CREATE TABLE prefs (name TEXT PRIMARY KEY, data)",
    };
    for (const char* sql : cases) {
        SCOPED_TRACE(sql);
        // Each case starts from an empty folder, because the count of files moved aside below
        // would otherwise include those of the case before.
        fs::remove_all(dir);
        fs::create_directories(dir);
        ASSERT_NO_FATAL_FAILURE(Sql(sql));
        std::string before = ReadBytes(file);
        {
            engine::PrefsStore s(file);
            ASSERT_TRUE(s.movedAside());
            EXPECT_FALSE(s.HasKey("Gold"));
            s.SetInt("fresh", 1);
            EXPECT_TRUE(s.Save());
        }
        ASSERT_EQ(Aside().size(), 1u);
        EXPECT_EQ(ReadBytes(Aside()[0]), before);
        EXPECT_EQ(engine::PrefsStore(file).GetInt("fresh", 0), 1);
    }
}

// A program holding the write lock: the save is read, the game's writes wait in memory, the player
// is told once, and they reach the file when the lock goes.
TEST_F(PrefsStoreTest, AWriteLockDelaysSavingAndLosesNothing) {
    SeedSave(file);
    OtherProgram other(file, OtherProgram::Lock::Write);
    ASSERT_TRUE(other.held());
    {
        engine::PrefsStore s(file, ShortWaits());
        EXPECT_FALSE(s.movedAside());
        EXPECT_FALSE(s.readOnly());
        EXPECT_EQ(s.GetString("Gold", ""), "4200");
        s.SetString("Gold", "5000");
        EXPECT_FALSE(s.Save());
        ASSERT_TRUE(s.problem());
        EXPECT_EQ(*s.problem(), "the save file is in use by another program");
        // Fifty more failed frames must not count as new problems: the count stays at 1 and the
        // write stays pending.
        for (int i = 0; i < 50; ++i) s.CommitFrame();
        EXPECT_EQ(s.problemCount(), 1);
        EXPECT_TRUE(s.HasPending());
        other.Release();
        EXPECT_TRUE(s.Save());
        EXPECT_FALSE(s.problem());
    }
    // Counted after the store is closed, so a message repeated on closing would be caught as well.
    int told = 0;
    for (const auto& line : log.Lines())
        if (line.text.find("in use by another program") != std::string::npos) ++told;
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(Aside().empty());
    EXPECT_EQ(engine::PrefsStore(file).GetString("Gold", ""), "5000");
}

// A lock that shuts out readers for longer than start-up waits: the save is read as it lies on
// disk and the game plays without saving; the file is never moved or changed.
TEST_F(PrefsStoreTest, ALockThatOutlastsTheWaitGivesAReadOnlyGameNotAFreshOne) {
    SeedSave(file);
    OtherProgram other(file, OtherProgram::Lock::Exclusive);
    ASSERT_TRUE(other.held());
    std::string before = ReadBytes(file);
    {
        engine::PrefsStore s(file, ShortWaits());
        EXPECT_FALSE(s.movedAside());
        EXPECT_TRUE(s.readOnly());
        EXPECT_EQ(s.GetInt("FLOOR_LEVEL_1_1", 0), 17);
        ASSERT_TRUE(s.problem());
        s.SetInt("FLOOR_LEVEL_1_1", 18);
        EXPECT_FALSE(s.Save());
    }
    // Compared while the other program still holds its lock, so that nothing its release does to
    // the file can blur the result.
    EXPECT_EQ(ReadBytes(file), before);
    EXPECT_TRUE(Aside().empty());
    other.Release();
    // Still 17, so the refused write of 18 was not slipped in later, when the store closed or the
    // lock went.
    EXPECT_EQ(engine::PrefsStore(file).GetInt("FLOOR_LEVEL_1_1", 0), 17);
}

TEST_F(PrefsStoreTest, StartUpWaitsForALockThatGoesAway) {
    SeedSave(file);
    OtherProgram other(file, OtherProgram::Lock::Exclusive);
    ASSERT_TRUE(other.held());
    // The lock goes after 200 ms while the store may wait 20 s, which leaves a slow machine plenty
    // of room. The thread uses the lock object by reference, so it must be joined before that
    // object is destroyed.
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        other.Release();
    });
    engine::PrefsOptions o;
    o.lockWait = std::chrono::seconds(20);
    engine::PrefsStore s(file, o);
    release.join();
    EXPECT_FALSE(s.readOnly());
    EXPECT_FALSE(s.problem());
    EXPECT_EQ(s.GetInt("FLOOR_LEVEL_1_1", 0), 17);
}

TEST_F(PrefsStoreTest, AReadableSaveInAReadOnlyFolderIsLoadedAndKept) {
    SeedSave(file);
    auto before = scratch::Snapshot(dir);
    {
        // The guard lives in this scope together with the store, so both are gone before the
        // snapshots are compared and the folder is removed.
        scratch::ReadOnlyFolder ro(dir);
        if (!ro.ok()) GTEST_SKIP() << "no read-only folder can be made here";
        engine::PrefsStore s(file, ShortWaits());
        EXPECT_FALSE(s.movedAside());
        EXPECT_TRUE(s.readOnly());
        EXPECT_EQ(s.GetString("Gold", ""), "4200");
        EXPECT_EQ(s.GetInt("FLOOR_LEVEL_1_1", 0), 17);
        ASSERT_TRUE(s.problem());
        EXPECT_TRUE(s.Save());  // nothing asked, nothing lost
        s.SetInt("FLOOR_LEVEL_1_1", 17);
        EXPECT_FALSE(s.Save());  // the value it holds, but a save asked of a store that cannot write
        s.SetString("Gold", "1");
        EXPECT_FALSE(s.Save());
        for (int i = 0; i < 20; ++i) s.CommitFrame();
        EXPECT_EQ(s.problemCount(), 1);
    }
    EXPECT_EQ(scratch::Snapshot(dir), before);
}

// The disk fills during play: the commit fails, the last committed state stays in the file, the
// log says it once, and the writes go in when there is room again.
TEST_F(PrefsStoreTest, AFullDiskDuringPlayKeepsTheLastCommitAndSaysSoOnce) {
    engine::PrefsOptions o = ShortWaits();
    // With SQLite's default page of 4096 bytes this is 32768 bytes, enough for the first save but
    // far too little for the 200000 characters below.
    o.maxPageCount = 8;  // the file may not grow past 8 pages: a full disk for SQLite
    engine::PrefsStore s(file, o);
    s.SetString("Gold", "100");
    ASSERT_TRUE(s.Save());
    s.SetString("Big", std::string(200'000, 'x'));
    // This small write would fit by itself, but it shares a commit with the big one. The commit
    // must fail as a whole, so the file keeps 100 and not 200.
    s.SetString("Gold", "200");
    EXPECT_FALSE(s.Save());
    ASSERT_TRUE(s.problem());
    EXPECT_EQ(*s.problem(), "the disk is full");
    for (int i = 0; i < 60; ++i) s.CommitFrame();
    EXPECT_EQ(s.problemCount(), 1);
    int told = 0;
    for (const auto& line : log.Lines())
        if (line.text.find("the disk is full") != std::string::npos) ++told;
    EXPECT_EQ(told, 1);
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key='Gold'", -1, &st, nullptr);
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "100");
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
    // Deleting the key takes the big value out of what waits, so the pending 200 for Gold can be
    // written at last.
    s.DeleteKey("Big");  // room again
    EXPECT_TRUE(s.Save());
    EXPECT_FALSE(s.problem());
    EXPECT_TRUE(log.Contains("is saved again"));
}

TEST_F(PrefsStoreTest, AFullDiskAtStartUpKeepsTheSave) {
    fs::path disk = dir / "disk";
    fs::create_directories(disk);
    scratch::SmallDisk small(disk, 512 * 1024);
    if (!small.ok()) GTEST_SKIP() << "needs root for a small tmpfs";
    fs::path save = disk / "save.db";
    SeedSave(save);
    // Filled only after seeding, so there is a complete save on a disk with no room left.
    small.Fill();
    auto before = scratch::Snapshot(disk);
    {
        engine::PrefsStore s(save, ShortWaits());
        EXPECT_FALSE(s.movedAside());
        EXPECT_EQ(s.GetString("Gold", ""), "4200");
        ASSERT_TRUE(s.problem());
        EXPECT_EQ(*s.problem(), "the disk is full");
        s.SetString("Gold", "4300");
        EXPECT_FALSE(s.Save());
    }
    // Searched here directly because Aside() looks in the test folder and not in the small disk
    // below it.
    for (auto& e : fs::directory_iterator(disk))
        EXPECT_EQ(e.path().filename().string().find(".unreadable-"), std::string::npos) << e.path();
    auto after = scratch::Snapshot(disk);
    // Only the save itself is compared, not the other files SQLite may keep beside it.
    EXPECT_EQ(after["save.db"], before["save.db"]);
    small.Free();
    // The 4300 was refused with Save returning false, so the old value must still be there once
    // there is room again.
    EXPECT_EQ(engine::PrefsStore(save).GetString("Gold", ""), "4200");
}

}  // namespace
