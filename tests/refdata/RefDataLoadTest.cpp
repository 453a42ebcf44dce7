/*
 * Tests the way from table files to the rows the game reads: the coroutine that loads one table
 * per frame, the text lookups of RefLanguage, and the data check, which reads the tables into maps
 * of its own and lists their faults. Order and results are read largely from the log, where every
 * finished load leaves a line with the table's name and row count. Tests that need small or faulty
 * tables restart the engine on another asset folder, and one test hands checked tables to the
 * loader and demands the same outcome as a normal load.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "framework/CoDelegator.h"
#include "framework/ToolMgr.h"
#include "game/GameStateMgr.h"
#include "game/Launch.h"
#include "refdata/CheckedTables.h"
#include "refdata/DataCheck.h"
#include "refdata/RefDataMgr.h"
#include "refdata/RefFloor.h"
#include "refdata/RefLanguage.h"
#include "refdata/RefProduct.h"
#include "refdata/RefTipGuide.h"
#include "refdata/RefWorld.h"
#include "support/GameFixture.h"

namespace {

using engine::LogLevel;

class RefDataLoadTest : public GameFixture {
protected:
    // The asset folder is an option given to the engine when it starts, so changing it takes a
    // restart. Call this before loading anything the test wants to keep.
    void UseTestAssets(const char* folder = FT_TESTS_DIR "/data/assets") {
        Stop();
        auto o = DefaultOptions();
        o.assets = folder;
        Start(o);
    }
    // Gives the place of the first line whose whole text matches, or -1. Comparing two places
    // shows which line was logged first.
    int IndexOf(std::string_view text) const {
        const auto& lines = log.Lines();
        auto it = std::find_if(lines.begin(), lines.end(), [&](const auto& l) { return l.text == text; });
        return it == lines.end() ? -1 : static_cast<int>(it - lines.begin());
    }
};

TEST_F(RefDataLoadTest, InitLoadsTheFifteenTablesInOrderOnePerFrame) {
    auto h = CoDelegator::StartCoroutine(RefDataMgr::Instance().Init(), "RefDataMgr.Init");
    // StartCoroutine runs Init up to its first wait at once: the start line is already there,
    // while the first table is loaded only in the next frame.
    EXPECT_EQ(log.Lines().front().text, "RefDataMgr Init Start!!!");
    EXPECT_EQ(RefDataMgr::Instance().loadedTables(), 0);
    eng->Frame();
    EXPECT_EQ(RefDataMgr::Instance().loadedTables(), 1);
    // One table was loaded in the frame above, so 20 more frames cover the other fourteen and the
    // end of the coroutine with some to spare.
    Frames(20);
    EXPECT_FALSE(CoDelegator::IsRunning(h));
    EXPECT_EQ(RefDataMgr::Instance().loadedTables(), RefDataMgr::tableCount);
    const char* order[] = {"floor", "product",  "units",       "world",   "map",
                           "ceo",   "ceoskill", "boost",       "shop",    "mission",
                           "spin",  "upgrade",  "achievement", "tipgift", "tipguide"};
    // last moves along the log: each table's line must stand after the one before it, and the end
    // line after them all.
    int last = IndexOf("RefDataMgr Init Start!!!");
    for (const char* t : order) {
        // The prefix stops before the row count, so the order check holds however many rows a
        // table has.
        const std::string prefix = std::string("LoadTable:<") + t + "> end !!! cnt:";
        const auto& lines = log.Lines();
        auto it = std::find_if(lines.begin(), lines.end(),
                               [&](const auto& l) { return l.text.starts_with(prefix); });
        ASSERT_NE(it, lines.end()) << t;
        int at = static_cast<int>(it - lines.begin());
        EXPECT_GT(at, last) << t;
        last = at;
    }
    EXPECT_GT(IndexOf("RefDataMgr Init End!!!"), last);
    EXPECT_TRUE(log.Has(LogLevel::Info,
                        "LoadTable:<floor> end !!! cnt:" + std::to_string(RefFloor::cacheMap.size())));
    EXPECT_EQ(RefFloor::cacheMap.size(), 90u);
    EXPECT_EQ(RefDataMgr::pendings, 0);
    EXPECT_TRUE(RefLanguage::cacheMap.empty());  // not a start-up table
    // Only LoadGeneric writes a start line; the loads that Init makes write just the end line.
    EXPECT_FALSE(log.Contains("start ..."));
    EXPECT_EQ(log.Count(LogLevel::Error, ""), 0);
}

TEST_F(RefDataLoadTest, MissingTablesLoadEmptyAndStartUpGoesOn) {
    UseTestAssets();
    eng->scene().Create("Launch")->AddComponent<Launch>();
    for (int i = 0; i < 100 && GameStateMgr::Instance().curState != GameState::Main; ++i) eng->Frame();
    EXPECT_EQ(GameStateMgr::Instance().curState, GameState::Main);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Failed Load_RefData from refdata/world"));
    // A file that is not there gives an error line and then an ordinary end line with no rows, so
    // the loads after it still take their turn.
    EXPECT_TRUE(log.Has(LogLevel::Info, "LoadTable:<world> end !!! cnt:0"));
    EXPECT_EQ(RefFloor::cacheMap.size(), 2u);
    EXPECT_EQ(RefFloor::GetRef(2)->UnlockTime, 0.0f);  // "0.5" minutes read as a whole number
    EXPECT_EQ(RefProduct::GetRef(2)->Speed, 0.75f);    // CRLF file
    EXPECT_EQ(RefDataMgr::pendings, 0);
    // Tables that failed to load count too, which is how the number reaches 15 with files missing.
    EXPECT_EQ(RefDataMgr::Instance().loadedTables(), 15);
}

TEST_F(RefDataLoadTest, LoadGenericAnnouncesItsStart) {
    RefDataMgr::LoadGeneric(RefWorld::cacheMap);
    // A missing start line would give -1 and pass this comparison as well, so the next line checks
    // that it is there.
    EXPECT_LT(IndexOf("LoadTable:<world> start ..."), IndexOf("LoadTable:<world> end !!! cnt:3"));
    EXPECT_GE(IndexOf("LoadTable:<world> start ..."), 0);
    EXPECT_EQ(RefWorld::GetRef(101)->WorldName, "Dairy Farm");
}

TEST_F(RefDataLoadTest, LanguageLookups) {
    EXPECT_EQ(RefLanguage::CurLang(), SystemLanguage::English);
    EXPECT_EQ(RefLanguage::GetValue(""), "");
    EXPECT_FALSE(log.Contains("error RefLanguage key:"));
    EXPECT_EQ(RefLanguage::GetValue("Hello"), "Hello");  // empty table: the key, and a message
    EXPECT_TRUE(log.Has(LogLevel::Info, "error RefLanguage key:Hello"));

    UseTestAssets();
    // The table of only Key and CN reads as before; reading rows leaves the language alone (the
    // player's choice is LanguageMgr's).
    eng->device().SetSystemLanguage(40);
    RefDataMgr::LoadGeneric(RefLanguage::cacheMap);
    EXPECT_FALSE(log.Contains("Set Language :"));
    EXPECT_FALSE(log.Has(LogLevel::Error, "RefLanguage"));
    EXPECT_EQ(RefLanguage::GetValue("Hello"), "Hello");
    RefLanguage::SetCurLang(SystemLanguage::ChineseSimplified);
    EXPECT_TRUE(log.Has(LogLevel::Info, "Set Language :ChineseSimplified"));
    EXPECT_EQ(RefLanguage::GetValue("Hello"), "你好");
    // The key holds a backslash and an n, as written in the table, while the text that comes back
    // has a real line break.
    EXPECT_EQ(RefLanguage::GetValue("Two\\nLines"), "两\n行");
    // Cleared so that only the lookup below can write the message checked after it.
    log.Clear();
    EXPECT_EQ(RefLanguage::GetValue("No Chinese"), "No Chinese");  // empty text: the key, silently
    EXPECT_FALSE(log.Contains("error RefLanguage key:"));
    EXPECT_EQ(RefLanguage::GetValueParam("Get {0} Cash!", 12), "获得12现金!");
    RefLanguage::SetCurLang(SystemLanguage::German);
    EXPECT_EQ(RefLanguage::GetValue("Two\\nLines"), "Two\nLines");
    EXPECT_EQ(RefLanguage::GetValueParam("Get {0} Cash!", std::string("1.5K")), "Get 1.5K Cash!");
    // Places are filled by number, not by where they stand: {1} gives 2 and {0} gives 1. Doubled
    // braces come out as single ones.
    EXPECT_EQ(RefLanguage::GetValueParam("{1}{{x}}{0}", 1, 2), "2{x}1");
    // With one value only {0} can be filled, so {2} makes the formatting fail; the text comes back
    // as it is and the error names the key.
    EXPECT_EQ(RefLanguage::GetValueParam("Bad {2}", 1), "Bad {2}");  // shown unformatted
    EXPECT_TRUE(log.Has(LogLevel::Error, "RefLanguage format error, key:Bad {2}"));
}

TEST_F(RefDataLoadTest, LanguageNamesForThePicker) {
    EXPECT_EQ(ToolMgr::GetLangDesc(6), "中文");
    EXPECT_EQ(ToolMgr::GetLangDesc(29), "Português (PT)");
    EXPECT_EQ(ToolMgr::GetLangDesc(31), "Español (AL)");
    EXPECT_EQ(ToolMgr::GetLangDesc(38), "Українська");
    // Numbers without a name of their own, -1 among them, give English.
    for (int other : {7, 10, 36, 40, -1}) EXPECT_EQ(ToolMgr::GetLangDesc(other), "English") << other;
}

TEST_F(RefDataLoadTest, ShippedTablesPassTheDataCheck) {
    auto problems = DataCheck::Run();
    // Adds one failure for each problem, so a single run shows them all.
    for (const auto& p : problems) ADD_FAILURE() << p.ToString();
    EXPECT_TRUE(RefFloor::cacheMap.empty());  // the check loads into its own maps
}

// The start-up check hands its tables to the game's first load: the same rows and the same log
// lines as parsing them, one frame per table as ever; a broken table set hands nothing over.
TEST_F(RefDataLoadTest, TablesTheCheckKeptLoadAsParsedOnes) {
    // Puts what a load leaves behind into one string: the number of frames, the log lines and some
    // fields of each floor, world and language row, with the first and the last shipped language
    // standing for the rest. Two loads can then be compared with one EXPECT_EQ.
    auto load = [&] {
        log.Clear();
        auto h = CoDelegator::StartCoroutine(RefDataMgr::Instance().Init(), "RefDataMgr.Init");
        int frames = 0;
        // The limit of 40 ends the loop if the coroutine never does; fifteen tables at one a frame
        // stay well below it.
        for (; CoDelegator::IsRunning(h) && frames < 40; ++frames) eng->Frame();
        std::string seen = std::to_string(frames) + " frames\n";
        for (const auto& l : log.Lines()) seen += l.text + "\n";
        for (const auto& [id, f] : RefFloor::cacheMap)
            seen += std::to_string(id) + ":" + std::to_string(f.Factory) + f.Worker + ",";
        for (const auto& [id, w] : RefWorld::cacheMap)
            seen += std::to_string(id) + ":" + w.WorldName + std::to_string(w.StartFactory) + ",";
        RefDataMgr::LoadGeneric(RefLanguage::cacheMap);  // the language table, as the start loads it
        for (const auto& [key, row] : RefLanguage::cacheMap)
            seen += key + "=" + row.TextFor(0) + "|" + row.TextFor(kGameLanguages.size() - 1) + ",";
        // LoadGeneric has just added two lines, its start and its end; the lines before them are
        // in the string already.
        for (std::size_t i = log.Lines().size() - 2; i < log.Lines().size(); ++i) seen += log.Lines()[i].text;
        return seen;
    };
    const std::string parsed = load();
    // The restart separates the two loads, so the second cannot pass on rows left over from the
    // first.
    Stop();
    Start(DefaultOptions());
    CheckedTables kept;
    ASSERT_TRUE(DataCheck::Run(&kept).empty());
    EXPECT_TRUE(RefFloor::cacheMap.empty());
    // Has to happen before Init runs, since Init is what takes over the kept tables. They are
    // moved into the manager, so kept is not read again.
    RefDataMgr::Instance().AdoptChecked(std::move(kept));
    EXPECT_EQ(load(), parsed);

    UseTestAssets(FT_TESTS_DIR "/data/broken");
    CheckedTables none;
    EXPECT_FALSE(DataCheck::Run(&none).empty());
    EXPECT_TRUE(none.empty());
}

TEST_F(RefDataLoadTest, DataCheckFindsTheFaultsOfBrokenTables) {
    UseTestAssets(FT_TESTS_DIR "/data/broken");
    std::vector<std::string> found;
    for (const auto& p : DataCheck::Run()) found.push_back(p.ToString());
    // Looks for a part of the message, so an expected entry may leave off the end, as the one
    // about prices does.
    auto has = [&](std::string_view part) {
        return std::any_of(found.begin(), found.end(),
                           [&](const auto& s) { return s.find(part) != std::string::npos; });
    };
    const char* expected[] = {
        "refdata/floor line 5 column FloorID: key 2 already used on line 4",
        "refdata/floor line 6 column FloorID: floor 13 is outside factory 1",
        "refdata/floor line 7 column Factory: factory 3 has no map row",
        "refdata/floor line 7 column Factory: factory 3 lies in no world",
        "refdata/floor line 8: Requested value 'Ham' was not found. (row dropped)",
        "refdata/product column Lv: no row for level 25",
        "refdata/units column Part: prices reach",
        "refdata/world line 3 column EndFactory: factory 2 has no floors",
        "refdata/ceo line 3 column Skills: skill 9 does not exist",
        "refdata/boost line 4 column Multiple: multiple 2 also on line 3",
        "refdata/shop line 3 column Value: boost 7 does not exist",
        "refdata/mission line 3 column FactorId: factory 5 does not exist",
        "refdata/upgrade line 3 column WorldID: cash research needs an existing world, not 0",
        "refdata/upgrade line 3 column Desc: has no {0} for the value of one level",
        "refdata/achievement line 3 column ProductID: product 999 is made by no floor of world 100",
        "refdata/achievement line 4 column WorldID: world 105 does not exist",
        "refdata/language line 4 column DE: \"n\" has no de text",
        "refdata/language line 5 column FR: places {0}{0} differ from the English text's {0}{1}",
        "refdata/world line 3 column MapName: \"One\" has no row in the language table",
        "refdata/ceo line 3 column Name: \"A\" has no row in the language table",
    };
    for (const char* e : expected) EXPECT_TRUE(has(e)) << e;
    // The loop above shows that no expected fault is missed; the equal count shows that nothing
    // else is reported.
    EXPECT_EQ(found.size(), std::size(expected)) << ::testing::PrintToString(found);
}

}  // namespace
