#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "framework/LocalSave.h"
#include "framework/SettingsMgr.h"
#include "framework/StatsMgr.h"
#include "game/Launch.h"
#include "game/ScriptRunner.h"
#include "platform/prefs/SaveCode.h"
#include "platform/render/Renderer.h"
#include "refdata/LanguageMgr.h"
#include "refdata/RefLanguage.h"
#include "support/GameFixture.h"
#include "support/ScreenCompare.h"
#include "support/ScriptRun.h"
#include "ui/PlayerTexts.h"
#include "ui/WindowMgr.h"
#include "ui/settings/SettingsWindow.h"

namespace fs = std::filesystem;

namespace {

// The real game on a save file in a folder of the test's own, started up to Main.
class SettingsWindowTest : public GameFixture {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "ft_settings_XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        auto o = DefaultOptions();
        o.saveFile = dir / "save.db";
        Start(o);
        eng->scene().Create("Launch")->AddComponent<Launch>();
        eng->RunFor(0.5);
    }
    void TearDown() override {
        Stop();
        fs::remove_all(dir);
    }

    std::vector<nlohmann::json> Script(const std::string& lines) {
        ScriptRunner runner(*eng, nullptr);
        return RunLines(runner, lines).answers;
    }

    SettingsWindow& win() { return *SettingsWindow::Instance(); }
    fs::path dir;
};

}  // namespace

TEST_F(SettingsWindowTest, SwitchesAreTappedAndStoredLikeTheOtherSettings) {
    // The gear of the top bar opens the window.
    auto a = Script(R"({"cmd":"tap","path":"Win_TopDataWindow/Root/up/btnSettings"}
{"cmd":"advance","seconds":0.5}
{"cmd":"text","path":"Win_SettingsWindow/Root/BG/rowMusic/btn/txtCount"}
{"cmd":"tap","path":"Win_SettingsWindow/Root/BG/rowMusic/btn"}
{"cmd":"tap","path":"Win_SettingsWindow/Root/BG/rowSound/btn"}
{"cmd":"tap","path":"Win_SettingsWindow/Root/BG/rowVibrate/btn"}
{"cmd":"tap","path":"Win_SettingsWindow/Root/BG/rowVibrate/btn"}
{"cmd":"text","path":"Win_SettingsWindow/Root/BG/rowMusic/btn/txtCount"}
{"cmd":"text","path":"Win_SettingsWindow/Root/BG/txtVersion"}
)");
    ASSERT_EQ(a.size(), 9u);
    for (const auto& answer : a) EXPECT_TRUE(answer["ok"].get<bool>()) << answer.dump();
    EXPECT_EQ(a[2]["text"], "On");
    EXPECT_EQ(a[7]["text"], "Off");
    EXPECT_EQ(a[8]["text"], "Version 1.2.1");
    EXPECT_EQ(LocalSave::GetInt(SettingsMgr::MUSIC_KEY, -1), 0);
    EXPECT_EQ(LocalSave::GetInt(SettingsMgr::SOUND_KEY, -1), 0);
    EXPECT_EQ(LocalSave::GetInt(SettingsMgr::VIRATE_KEY, -1), 1);
}

// The window's pace: both off by default, stored on a tap and handed to the engine at once.
TEST_F(SettingsWindowTest, BackgroundAndBatterySwitchesAreStoredAndApplied) {
    EXPECT_FALSE(eng->runInBackground());
    EXPECT_FALSE(eng->batterySaver());
    auto a = Script(R"({"cmd":"tap","path":"Win_TopDataWindow/Root/up/btnSettings"}
{"cmd":"advance","seconds":0.5}
{"cmd":"text","path":"Win_SettingsWindow/Root/BG/rowBackground/btn/txtCount"}
{"cmd":"tap","path":"Win_SettingsWindow/Root/BG/rowBackground/btn"}
{"cmd":"tap","path":"Win_SettingsWindow/Root/BG/rowBattery/btn"}
{"cmd":"text","path":"Win_SettingsWindow/Root/BG/rowBattery/btn/txtCount"}
)");
    ASSERT_EQ(a.size(), 6u);
    for (const auto& answer : a) EXPECT_TRUE(answer["ok"].get<bool>()) << answer.dump();
    EXPECT_EQ(a[2]["text"], "Off");
    EXPECT_EQ(a[5]["text"], "On");
    EXPECT_EQ(LocalSave::GetInt(SettingsMgr::BACKGROUND_KEY, -1), 1);
    EXPECT_EQ(LocalSave::GetInt(SettingsMgr::BATTERY_KEY, -1), 1);
    EXPECT_TRUE(eng->runInBackground());
    EXPECT_TRUE(eng->batterySaver());
    // A restart reads them back.
    eng->SetRunInBackground(false);
    SettingsMgr::Instance().Init();
    EXPECT_TRUE(eng->runInBackground());
}

TEST_F(SettingsWindowTest, ExportCopiesTheCodeAndImportAsksThenReplacesAndRestarts) {
    LocalSave::SetString("Gold", "98765");
    WindowMgr::Instance().OpenWindow<SettingsWindow>();
    Script(R"({"cmd":"advance","seconds":0.5}
{"cmd":"tap","path":"Win_SettingsWindow/Root/BG/btnExport"}
)");
    std::string code = eng->device().GetClipboardText();
    auto decoded = engine::SaveCode::Decode(code);
    ASSERT_TRUE(decoded.ok()) << decoded.error;
    bool fileWritten = false;
    for (const auto& e : fs::directory_iterator(dir)) fileWritten |= e.path().extension() == ".ftsave";
    EXPECT_TRUE(fileWritten);

    // Something else in the clipboard: refused with a notice, nothing asked.
    eng->device().SetClipboardText("hello");
    Script(R"({"cmd":"tap","path":"Win_SettingsWindow/Root/BG/btnImport"})");
    EXPECT_FALSE(win().confirm->activeSelf());

    // The exported code, changed in the meantime on the "other device".
    LocalSave::SetString("Gold", "5");
    eng->device().SetClipboardText(code);
    auto a = Script(R"({"cmd":"tap","path":"Win_SettingsWindow/Root/BG/btnImport"}
{"cmd":"text","path":"Win_SettingsWindow/Root/confirm/txtPreview"}
{"cmd":"tap","path":"Win_SettingsWindow/Root/confirm/btnCancel"}
{"cmd":"tap","path":"Win_SettingsWindow/Root/BG/btnImport"}
{"cmd":"tap","path":"Win_SettingsWindow/Root/confirm/btnReplace"}
)");
    EXPECT_NE(a[1]["text"].get<std::string>().find("World 100"), std::string::npos) << a[1].dump();
    EXPECT_NE(a[1]["text"].get<std::string>().find("98.77K"), std::string::npos) << a[1].dump();
    EXPECT_EQ(LocalSave::GetString("Gold", ""), "98765");
    EXPECT_TRUE(eng->restartRequested());
    // The old game quitting writes nothing over the imported save.
    eng->Quit();
    EXPECT_EQ(LocalSave::GetString("Gold", ""), "98765");
}

TEST_F(SettingsWindowTest, Screenshot) {
    auto renderer = engine::Renderer::Headless(540, 960, engine::FindFontFile("DejaVu Sans"));
    ASSERT_NE(renderer, nullptr);
    LocalSave::SetInt(StatsMgr::PLAY_SECONDS_KEY, 5 * 3600 + 12 * 60);
    LocalSave::SetInt(StatsMgr::FLOORS_OPENED_KEY, 14);
    LocalSave::SetInt(StatsMgr::PRESTIGES_KEY, 3);
    LocalSave::SetString(StatsMgr::CASH_EARNED_KEY, "4560000");
    StatsMgr::Instance().Init();
    SettingsMgr::Instance().SetOpenMusic(false);
    WindowMgr::Instance().OpenWindow<SettingsWindow>();
    eng->RunFor(0.6);
    ExpectScreen(*renderer, eng->ui(), "settings");
}

// A save whose code would not load (here a key another program wrote into the file) is not
// exported from the window either: the notice says why, the clipboard and the folder stay empty.
// A code carrying a key the game would misread is refused before anything is asked.
TEST_F(SettingsWindowTest, ExportAndImportRefuseCodesThatWouldNotLoad) {
    WindowMgr::Instance().OpenWindow<SettingsWindow>();
    eng->RunFor(0.5);
    LocalSave::SetString("unity.player_session", "x");
    eng->device().SetClipboardText("");
    Script(R"({"cmd":"tap","path":"Win_SettingsWindow/Root/BG/btnExport"})");
    EXPECT_EQ(eng->device().GetClipboardText(), "");
    for (const auto& e : fs::directory_iterator(dir)) EXPECT_NE(e.path().extension(), ".ftsave") << e.path();
    eng->prefs().DeleteKey("unity.player_session");

    eng->device().SetClipboardText(engine::SaveCode::Encode({{"Diamond\x01", std::string("77777")}}));
    Script(R"({"cmd":"tap","path":"Win_SettingsWindow/Root/BG/btnImport"})");
    EXPECT_FALSE(win().confirm->activeSelf());
}

// Every kind of refused code is named in the player's language: a text of the language table,
// with no English piece of the detail the log gets (version numbers, sizes, key names).
TEST_F(SettingsWindowTest, ARefusedCodeIsNamedInThePlayersLanguage) {
    WindowMgr::Instance().OpenWindow<SettingsWindow>();
    eng->RunFor(0.5);
    std::string good = engine::SaveCode::Encode({{"Gold", std::string("5")}});
    struct Case {
        const char* name;
        std::string code;
        std::string_view key;
        const char* german;
    } cases[] = {
        {"not ours", "hello", PlayerTexts::kCodeNotOurs, "Das ist kein Farm-Tower-Code."},
        {"newer version", "FT2" + good.substr(3), PlayerTexts::kCodeOtherVersion,
         "Dieser Code stammt aus einer anderen Spielversion."},
        {"cut short", good.substr(0, good.size() - 1), PlayerTexts::kCodeIncomplete,
         "Der Code ist unvollständig."},
        {"checksum", good.substr(0, good.size() - 1) + (good.back() == '0' ? "1" : "0"),
         PlayerTexts::kCodeDamaged, "Der Code ist beschädigt."},
        {"not unpackable", engine::SaveCode::CodeOfPacked({1, 2, 3}), PlayerTexts::kCodeDamaged,
         "Der Code ist beschädigt."},
        {"a key with U+0000", engine::SaveCode::Encode({{std::string("Gold\0x", 6), std::string("5")}}),
         PlayerTexts::kCodeDamaged, "Der Code ist beschädigt."},
        {"past 8 MB", "FT1-" + std::string(9u << 20, 'A') + "-00000000", PlayerTexts::kCodeTooLarge,
         "Der Code ist zu groß."},
        {"a key the game never writes", engine::SaveCode::Encode({{"Diamond\x01", std::string("77777")}}),
         PlayerTexts::kCodeDoesNotFit, "Der Code passt nicht zu diesem Spiel."},
    };
    auto noticeOf = [&](const std::string& code) {
        eng->device().SetClipboardText(code);
        auto answers = Script(R"({"cmd":"tap","path":"Win_SettingsWindow/Root/BG/btnImport"}
{"cmd":"text","path":"Win_MsgTipWindow/Root/imgBG/txtTitle"})");
        EXPECT_FALSE(win().confirm->activeSelf());
        return answers.size() == 2 ? answers[1].value("text", "") : std::string("(no answer)");
    };
    ASSERT_TRUE(LanguageMgr::Instance().SetLanguage("de"));
    for (const auto& c : cases) EXPECT_EQ(noticeOf(c.code), c.german) << c.name;
    ASSERT_TRUE(LanguageMgr::Instance().SetLanguage("ja"));
    for (const auto& c : cases) {
        std::string text = noticeOf(c.code);
        EXPECT_EQ(text, RefLanguage::GetValue(c.key)) << c.name;
        // The game's name is the one Latin piece a Japanese notice may hold.
        if (auto at = text.find("Farm Tower"); at != std::string::npos) text.erase(at, 10);
        EXPECT_EQ(std::count_if(text.begin(), text.end(), [](unsigned char ch) { return std::isalpha(ch); }),
                  0)
            << c.name << ": " << text;
    }
}
