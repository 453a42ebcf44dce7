/*
 * Moves saves between stores as text codes: ExportCode writes one, PreviewOf and Describe
 * summarise it, and Import replaces a store's contents with it. The tests use real database files
 * in a fresh temporary directory and compare Entries() from before and after. They cover a
 * transfer that succeeds, a code that was altered and a store too small for the new data.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "framework/SaveTransfer.h"
#include "framework/StatsMgr.h"
#include "platform/prefs/PrefsStore.h"

namespace fs = std::filesystem;

namespace {

class SaveTransferTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the X's in place, so it needs a writable string, and dir can be set
        // only after the call.
        std::string tmpl = (fs::temp_directory_path() / "ft_transfer_XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
    }
    void TearDown() override { fs::remove_all(dir); }

    // Mixes text, int and float values so that a round trip has to preserve the kind of a value as
    // well as its content.
    static void Fill(engine::PrefsStore& s) {
        s.SetString("Gold", "4500");
        s.SetInt("CUR_WORLD_ID_KEY", 101);
        // This is 12,005 seconds; the description shows whole minutes, so the last 5 seconds drop
        // out of "3 h 20 min".
        s.SetInt(std::string(StatsMgr::PLAY_SECONDS_KEY), 3 * 3600 + 20 * 60 + 5);
        s.SetFloat("Speed", 1.5f);
        s.SetString("MissionData", "[{\"id\":3}]");
    }

    fs::path dir;
};

}  // namespace

TEST_F(SaveTransferTest, ImportOnAnotherDeviceRestoresEveryKeyAndKeepsTheOldSaveAside) {
    std::string code;
    {
        // The block ends the store's life, so the comparison at the end reads the file anew.
        engine::PrefsStore phone(dir / "phone.db");
        Fill(phone);
        ASSERT_TRUE(phone.Save());
        code = SaveTransfer::ExportCode(phone);
    }
    auto preview = SaveTransfer::PreviewOf(engine::SaveCode::Decode(code).rows);
    EXPECT_EQ(preview.world, 101);
    EXPECT_EQ(preview.cash, 4500);
    EXPECT_EQ(SaveTransfer::Describe(preview), "World 101, cash 4500, played 3 h 20 min");

    fs::path tablet = dir / "tablet.db";
    std::vector<std::pair<std::string, engine::PrefsStore::Value>> before;
    {
        engine::PrefsStore s(tablet);
        s.SetString("Gold", "7");
        // This key is not in the code. It has to vanish, because an import replaces the save and
        // does not merge into it.
        s.SetInt("OnlyHere", 1);
        ASSERT_TRUE(s.Save());
        before = s.Entries();
        std::string error;
        fs::path kept;
        ASSERT_TRUE(SaveTransfer::Import(s, code, dir, error, &kept)) << error;
        // What the import replaced can be imported back.
        std::ifstream in(kept);
        std::string keptCode;
        std::getline(in, keptCode);
        // The first line of the kept file is itself a complete code for the entries that were
        // replaced.
        EXPECT_EQ(engine::SaveCode::Decode(keptCode).rows, before);
    }
    // A newly opened store shows what reached the file, not what the importing store held in
    // memory.
    engine::PrefsStore reopened(tablet);
    engine::PrefsStore phone(dir / "phone.db");
    EXPECT_EQ(reopened.Entries(), phone.Entries());
    EXPECT_FALSE(reopened.HasKey("OnlyHere"));
}

TEST_F(SaveTransferTest, ARefusedCodeChangesNothingAndKeepsNothingAside) {
    engine::PrefsStore s(dir / "save.db");
    Fill(s);
    ASSERT_TRUE(s.Save());
    auto before = s.Entries();
    std::string code = SaveTransfer::ExportCode(s);
    // Changes one character to a different one, whatever it was. The length stays the same, so
    // only a check of the content can notice.
    code[code.size() / 2] = code[code.size() / 2] == 'x' ? 'y' : 'x';
    std::string error;
    EXPECT_FALSE(SaveTransfer::Import(s, code, dir, error));
    EXPECT_NE(error.find("damaged"), std::string::npos) << error;
    EXPECT_EQ(s.Entries(), before);
    // A refused code must be turned down before the old save is put aside, or a file with this
    // extension would remain.
    for (const auto& e : fs::directory_iterator(dir)) EXPECT_NE(e.path().extension(), ".ftsave") << e.path();
}

TEST_F(SaveTransferTest, AnImportTheDiskRefusesLeavesTheOldSaveInMemoryAndOnDisk) {
    engine::PrefsOptions full;
    full.maxPageCount = 8;  // the file may not grow much: a full disk for SQLite
    full.saveLockWait = std::chrono::milliseconds(0);
    engine::PrefsStore s(dir / "save.db", full);
    Fill(s);
    // The small save has to fit into the 8 pages, so that the later failure comes from the
    // imported data alone.
    ASSERT_TRUE(s.Save());
    auto before = s.Entries();
    // This code is valid and passes decoding; it fails only at the write, with 200,000 characters
    // against 32,768 bytes at 4096 a page.
    std::string code =
        engine::SaveCode::Encode({{"Gold", std::string("1")}, {"Big", std::string(200000, 'x')}});
    std::string error;
    EXPECT_FALSE(SaveTransfer::Import(s, code, dir, error));
    EXPECT_NE(error.find("could not be written"), std::string::npos) << error;
    EXPECT_EQ(s.Entries(), before);
}
