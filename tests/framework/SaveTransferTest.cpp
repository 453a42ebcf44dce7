#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>

#include "economy/CurrencyMgr.h"
#include "economy/FactoryMgr.h"
#include "framework/SaveKeys.h"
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

    static void Fill(engine::PrefsStore& s) {
        s.SetString("Gold", "4500");
        s.SetString("Diamond", "25");
        s.SetInt("CUR_WORLD_ID_KEY", 101);
        s.SetInt(std::string(StatsMgr::PLAY_SECONDS_KEY), 3 * 3600 + 20 * 60 + 5);
        s.SetInt("FLOOR_LEVEL_3_1", 7);
        s.SetString("MissionTarget_0", "250");
    }

    fs::path dir;
};

}  // namespace

TEST_F(SaveTransferTest, ImportOnAnotherDeviceRestoresEveryKeyAndKeepsTheOldSaveAside) {
    std::string code;
    {
        engine::PrefsStore phone(dir / "phone.db");
        Fill(phone);
        ASSERT_TRUE(phone.Save());
        code = SaveTransfer::ExportCode(phone);
    }
    auto preview = SaveTransfer::PreviewOf(engine::SaveCode::Decode(code).rows);
    EXPECT_EQ(preview.world, 101);
    EXPECT_EQ(preview.cash, 4500);
    EXPECT_EQ(SaveTransfer::Describe(preview), "World 101, cash 4500, diamonds 25, played 3 h 20 min");

    fs::path tablet = dir / "tablet.db";
    std::vector<std::pair<std::string, engine::PrefsStore::Value>> before;
    {
        engine::PrefsStore s(tablet);
        s.SetString("Gold", "7");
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
        EXPECT_EQ(engine::SaveCode::Decode(keptCode).rows, before);
    }
    engine::PrefsStore reopened(tablet);
    engine::PrefsStore phone(dir / "phone.db");
    EXPECT_EQ(reopened.Entries(), phone.Entries());
    EXPECT_FALSE(reopened.HasKey("OnlyHere"));
}

// The save layer spells the economy's keys itself; a renamed key would show an empty preview.
TEST_F(SaveTransferTest, ThePreviewReadsTheKeysTheEconomyWrites) {
    std::vector<engine::SaveCode::Row> rows = {
        {std::string(FactoryMgr::CUR_WORLD_ID_KEY), std::int32_t{103}},
        {std::string(CurrencyMgr::GOLD), std::string("12")},
        {std::string(CurrencyMgr::DIAMOND_KEY), std::string("3")},
    };
    auto p = SaveTransfer::PreviewOf(rows);
    EXPECT_EQ(p.world, 103);
    EXPECT_EQ(p.cash, 12);
    EXPECT_EQ(p.diamonds, 3);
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
    ASSERT_TRUE(s.Save());
    auto before = s.Entries();
    std::vector<engine::SaveCode::Row> rows{{"Gold", std::string("1")}};
    for (int i = 1; i <= 4000; ++i)
        rows.emplace_back("FLOOR_UNLOCK_TIME_" + std::to_string(i) + "_1", std::string("1700000000"));
    std::string code = engine::SaveCode::Encode(rows);
    std::string error;
    EXPECT_FALSE(SaveTransfer::Import(s, code, dir, error));
    EXPECT_NE(error.find("could not be written"), std::string::npos) << error;
    EXPECT_EQ(s.Entries(), before);
}

// Rows a code could carry past what the game reads: a key with U+0000 that the store cut to
// "Diamond" (77,777 diamonds the preview never showed), keys of no shape the game writes, values
// its readers refuse or clamp. Each code is refused as a whole, and the save stays as it was.
TEST_F(SaveTransferTest, ACodeWhoseRowsTheGameWouldMisreadIsRefused) {
    using Rows = std::vector<engine::SaveCode::Row>;
    struct Case {
        const char* name;
        Rows rows;
        const char* says;
    } cases[] = {
        {"a key this game never writes", {{"Diamonds", std::string("5")}}, "no key this game saves"},
        {"a key with a name after the digits", {{"FLOOR_LEVEL_1_1x", 3}}, "no key this game saves"},
        {"cash of another kind", {{"Gold", 5}}, "no text"},
        {"cash that is no number", {{"Gold", std::string("lots")}}, "no amount"},
        {"negative cash", {{"Gold", std::string("-5")}}, "no amount"},
        {"cash past the largest balance", {{"Gold", std::string("1e301")}}, "no amount"},
        {"a floor level past 25", {{"FLOOR_LEVEL_1_1", 99}}, "outside 0..25"},
        {"a mission reward of -50", {{"MissionReward_0", -50}}, "outside 0.."},
        {"an unlock time that is no stamp",
         {{"FLOOR_UNLOCK_TIME_1_1", std::string("soon")}},
         "no time stamp"},
        {"a float where the game keeps an int", {{"CountMinute", 3.0f}}, "no whole number"},
    };
    engine::PrefsStore s(dir / "save.db");
    Fill(s);
    ASSERT_TRUE(s.Save());
    auto before = s.Entries();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rows rows = c.rows;
        rows.emplace_back("Diamond", std::string("10"));  // beside a row the game reads well
        std::string code = engine::SaveCode::Encode(rows);
        ASSERT_TRUE(engine::SaveCode::Decode(code).ok());  // sound as a code: the game's check refuses it
        auto read = SaveTransfer::Read(code);
        EXPECT_FALSE(read.ok());
        EXPECT_NE(read.error.find(c.says), std::string::npos) << read.error;
        std::string error;
        EXPECT_FALSE(SaveTransfer::Import(s, code, dir, error));
        EXPECT_EQ(s.Entries(), before);
    }
    // What the game itself writes passes, and the preview reads cash and diamonds as the game will.
    auto good = SaveTransfer::Read(SaveTransfer::ExportCode(s));
    ASSERT_TRUE(good.ok()) << good.error;
    auto p = SaveTransfer::PreviewOf(good.rows);
    EXPECT_EQ(p.cash, 4500);
    EXPECT_EQ(p.diamonds, 25);
}

// A save whose code would not load is not exported: before, 100,000 keys or a 17 MB text gave a
// code (and success) that import then refused.
TEST_F(SaveTransferTest, ASaveWhoseCodeWouldNotLoadIsNotExported) {
    struct Case {
        const char* name;
        void (*fill)(engine::PrefsStore&);
        const char* says;
    } cases[] = {
        {"100,000 keys",
         [](engine::PrefsStore& s) {
             for (int i = 0; i < 100000; ++i) s.SetInt("FLOOR_LEVEL_" + std::to_string(i) + "_1", 1);
         },
         "more than 50000 values"},
        {"a 17 MB text",
         [](engine::PrefsStore& s) { s.SetString("MissionCur_0", std::string(17u << 20, '1')); },
         "too large"},
        {"a key of another program", [](engine::PrefsStore& s) { s.SetString("unity.player_session", "x"); },
         "no key this game saves"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::PrefsStore s;
        Fill(s);
        c.fill(s);
        std::string error;
        EXPECT_FALSE(SaveTransfer::CheckedExportCode(s, error).has_value());
        EXPECT_NE(error.find("cannot be exported"), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    engine::PrefsStore s;
    Fill(s);
    std::string error;
    auto code = SaveTransfer::CheckedExportCode(s, error);
    ASSERT_TRUE(code) << error;
    EXPECT_TRUE(SaveTransfer::Read(*code).ok());
}

// Every save-key constant of the code (a `..._KEY` text, filled as its owner fills it) has a shape
// in SaveKeys, so a key added on one branch cannot make every save holding it unexportable.
TEST(SaveKeysTest, EveryKeyConstantOfTheCodeHasAShape) {
    const std::regex constant(R"re(constexpr std::string_view (\w*_KEY) = "([^"]*)")re");
    int seen = 0;
    for (const auto& e : fs::recursive_directory_iterator(fs::path(FT_TESTS_DIR) / ".." / "src")) {
        if (e.path().extension() != ".h") continue;
        std::ifstream in(e.path());
        std::string text(std::istreambuf_iterator<char>(in), {});
        for (std::sregex_iterator m(text.begin(), text.end(), constant), end; m != end; ++m) {
            std::string name = (*m)[1], key = std::regex_replace((*m)[2].str(), std::regex(R"(\{\d\})"), "1");
            ++seen;
            bool fits = false;
            for (const std::string& filled :
                 {key, key + "1", key + "_1", key + "_1_1", "Factory_" + key + "1"})
                // A number, a number as text, or a language code ("Language").
                for (engine::PrefsStore::Value v :
                     {engine::PrefsStore::Value(1), engine::PrefsStore::Value("1"),
                      engine::PrefsStore::Value("en")})
                    fits = fits || !SaveKeys::Refuse(filled, v);
            EXPECT_TRUE(fits) << name << " = \"" << key << "\" in " << e.path().filename()
                              << ": add its shape to src/framework/SaveKeys.cpp";
        }
    }
    EXPECT_GT(seen, 20);
}
