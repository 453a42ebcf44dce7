/*
 * Plays the launched game by tapping scene paths and checks what its windows read after a language
 * switch, by exact text in the first test and by reference pictures in the second. The switch goes
 * through the settings picker or straight through LanguageMgr. Steps build on one another: a
 * window must be open before its paths are tapped, and the helpers advance time after their taps.
 * The last test runs no game; it walks the template JSON and looks its texts up in the first
 * column of language.txt.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "refdata/LanguageMgr.h"
#include "refdata/RefLanguage.h"
#include "support/LaunchedGame.h"

namespace {

// The game played in the player's language: a switch in the settings re-shows every open window at
// once, and the main screen, research and settings read in German, Chinese and Japanese.
class LanguageScreensTest : public LaunchedGame {
protected:
    // Ends in a slash so that a child path can be appended. The language list hangs under Root,
    // not BG, so its paths are spelled out in full.
    static constexpr const char* kSettings = "Win_SettingsWindow/Root/BG/";
    // A failed ASSERT_TRUE leaves this helper, not the test that called it; the caller's later
    // taps and checks still run.
    void OpenSettings() {
        ASSERT_TRUE(Tap("Win_TopDataWindow/Root/up/btnSettings"));
        Advance(0.5);
    }
    // A first floor and its first earnings, so the HUD's buttons show.
    void FirstIncome() {
        ASSERT_TRUE(Tap("Factory_Chicken(Clone)/FactoryUI/Lock/btnUpgrade"));
        Advance(2);
        ASSERT_TRUE(Tap("Win_NewFloorWindow/Root/btnOK"));
        // Half a minute for the new floor to earn, so that there is something to collect.
        Advance(30);
        ASSERT_TRUE(Tap("Win_MainWindow/Root/Bottom/btnCollect"));
        Advance(2);
    }
};

TEST_F(LanguageScreensTest, ASwitchReshowsTheTextsOfEveryOpenWindowAtOnce) {
    OpenSettings();
    EXPECT_EQ(Text(std::string(kSettings) + "title/Text"), "Settings");
    EXPECT_EQ(Text(std::string(kSettings) + "rowSound/txtTitle"), "Sound");
    EXPECT_EQ(Text(std::string(kSettings) + "rowSound/btn/txtCount"), "On");
    EXPECT_EQ(Text(std::string(kSettings) + "rowLanguage/btn/txtCount"), "English");
    // rfind with position 0 is a starts-with test: it gives 0 when the text begins with the label,
    // whatever play time follows.
    EXPECT_EQ(Text(std::string(kSettings) + "stats/txtStats").rfind("Play time: ", 0), 0u);
    EXPECT_EQ(Text("Factory_Chicken(Clone)/FactoryUI/Lock/title"), "New floor");

    // The list names every language in its own language; a tap on Chinese changes every text
    // before the next frame.
    ASSERT_TRUE(Tap(std::string(kSettings) + "rowLanguage/btn"));
    EXPECT_TRUE(Active("Win_SettingsWindow/Root/languages"));
    EXPECT_EQ(Text("Win_SettingsWindow/Root/languages/lang_de/txtCount"), "Deutsch");
    EXPECT_EQ(Text("Win_SettingsWindow/Root/languages/lang_ja/txtCount"), "日本語");
    EXPECT_EQ(Text("Win_SettingsWindow/Root/languages/lang_pt-BR/txtCount"), "Português (BR)");
    ExpectScreen(*renderer, eng->ui(), "lang_picker");
    ASSERT_TRUE(Tap("Win_SettingsWindow/Root/languages/lang_zh-Hans"));
    EXPECT_FALSE(Active("Win_SettingsWindow/Root/languages"));
    EXPECT_EQ(Probe("language"), "zh-Hans");
    EXPECT_EQ(Probe("store.Language"), "zh-Hans");
    EXPECT_EQ(Text(std::string(kSettings) + "title/Text"), "设置");
    EXPECT_EQ(Text(std::string(kSettings) + "rowSound/txtTitle"), "音效");
    EXPECT_EQ(Text(std::string(kSettings) + "rowSound/btn/txtCount"), "开");
    EXPECT_EQ(Text(std::string(kSettings) + "rowLanguage/btn/txtCount"), "中文");
    EXPECT_EQ(Text(std::string(kSettings) + "stats/txtStats").rfind("游戏时间：", 0), 0u);
    // Windows under the settings, and the factory's own panels, follow too.
    EXPECT_EQ(Text("Factory_Chicken(Clone)/FactoryUI/Lock/title"), "新楼层");
    EXPECT_EQ(Text("Factory_Chicken(Clone)/FactoryUI/Lock/btnUpgrade/Text"), "免费");

    // The second switch starts from Chinese, so it shows that texts change between two
    // translations and not just away from English.
    ASSERT_TRUE(Tap(std::string(kSettings) + "rowLanguage/btn"));
    EXPECT_EQ(Text("Win_SettingsWindow/Root/languages/txtTitle"), "语言");
    ASSERT_TRUE(Tap("Win_SettingsWindow/Root/languages/lang_es"));
    EXPECT_EQ(Probe("language"), "es");
    EXPECT_EQ(Text(std::string(kSettings) + "rowSound/txtTitle"), "Sonido");
    EXPECT_EQ(Text(std::string(kSettings) + "rowLanguage/btn/txtCount"), "Español (ES)");
    // Amounts keep the fixed culture: a point before decimals, whatever the language.
    EXPECT_EQ(Text("Win_TopDataWindow/Root/up/BG/Coin/Text").find(','), std::string::npos);
}

// One game serves all three languages, so each round closes the research and settings windows
// before the next switch. A window left open would show up in the next language's main picture.
TEST_F(LanguageScreensTest, MainResearchAndSettingsInGermanChineseAndJapanese) {
    FirstIncome();
    for (const char* code : {"de", "zh-Hans", "ja"}) {
        SCOPED_TRACE(code);
        ASSERT_TRUE(LanguageMgr::Instance().SetLanguage(code));
        Advance(1);
        // The reference names are built from this, for example lang_de_main, lang_de_research and
        // lang_de_settings.
        std::string name = std::string("lang_") + code;
        ExpectScreen(*renderer, eng->ui(), name + "_main");
        ASSERT_TRUE(Tap("Win_MainWindow/Root/Bottom/btnUpgrade"));
        Advance(1);
        ExpectScreen(*renderer, eng->ui(), name + "_research");
        ASSERT_TRUE(Tap("Win_UpgradeWindow/Root/BG/btnClose"));
        Advance(1);
        OpenSettings();
        ExpectScreen(*renderer, eng->ui(), name + "_settings");
        ASSERT_TRUE(Tap(std::string(kSettings) + "btnClose"));
        Advance(1);
    }
}

// Every text a template shows is a key of the language table, but for the placeholders the code
// fills before they are seen; a text added without its row shows in English and is listed here.
TEST(LanguageTable, EveryTemplateTextHasARow) {
    namespace fs = std::filesystem;
    std::set<std::string> keys;
    {
        std::ifstream in(fs::path(FT_ASSETS_DIR) / "refdata/language.txt");
        std::string line;
        // The first two lines are skipped, and a key is the text before the first tab. A line
        // without a tab becomes a key as a whole, because substr then gets npos as its length.
        for (int n = 1; std::getline(in, line); ++n)
            if (n >= 3) keys.insert(line.substr(0, line.find('\t')));
    }
    // Matched as whole strings: "x10" is excused here, but a new "x5" would be reported.
    const std::set<std::string> placeholders = {
        "0/s",     "LV 0",          "Lv 1", "Lv1", "Loading... 0%",   "Stage 1", "English", "Stage 0 - MAX",
        "level+1", "Profit + 100%", "x10",  "x2",  "World profit X1", "0:00:00", "0",       "x1"};
    std::vector<std::string> missing;
    // A std::function with a name, because the lambda calls itself for nested values.
    std::function<void(const nlohmann::json&, const std::string&)> visit = [&](const nlohmann::json& j,
                                                                               const std::string& file) {
        if (j.is_object()) {
            bool isText = j.contains("type") && j["type"] == "Text";
            for (auto it = j.begin(); it != j.end(); ++it) {
                // A text can sit in an object under a "Text" key, or in an object inside a Text
                // node, without a type of its own. It is wrapped as a Text node and visited:
                // {"Text": {"text": "Buy"}} is checked as {"type": "Text", "text": "Buy"}.
                if ((isText || it.key() == "Text") && it.value().is_object() && it.value().contains("text"))
                    visit(nlohmann::json{{"type", "Text"}, {"text", it.value()["text"]}}, file);
                visit(it.value(), file);
            }
            if (isText && j.contains("text") && j["text"].is_string()) {
                std::string t = j["text"];
                // Texts without an ASCII letter, such as "100%", need no row. The parameter is
                // unsigned char because isalpha is undefined for negative values, which the bytes
                // of UTF-8 text can be where char is signed.
                bool letters =
                    std::any_of(t.begin(), t.end(), [](unsigned char c) { return std::isalpha(c); });
                if (letters && !keys.contains(t) && !placeholders.contains(t))
                    missing.push_back(file + ": " + t);
            }
        } else if (j.is_array()) {
            for (const auto& e : j) visit(e, file);
        }
    };
    for (const char* folder : {"ui", "Prefab"})
        for (const auto& e : fs::recursive_directory_iterator(fs::path(FT_ASSETS_DIR) / folder))
            if (e.path().extension() == ".json") {
                std::ifstream in(e.path());
                visit(nlohmann::json::parse(in, nullptr, false), e.path().filename().string());
            }
    // The same text can be found twice in one file, for instance when a nested object is also a
    // Text node itself. Sorting puts equal entries side by side, which unique needs to drop them.
    std::sort(missing.begin(), missing.end());
    missing.erase(std::unique(missing.begin(), missing.end()), missing.end());
    EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

}  // namespace
