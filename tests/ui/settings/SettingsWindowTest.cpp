/*
 * Runs the launched game on a save file in a temporary folder and drives the settings window with
 * JSON script commands. A tap on a switch is followed through to the stored value and, for the
 * pace settings, to the engine. Export is followed to the clipboard and a file in the save folder,
 * and import from the clipboard through the confirmation to the replaced save and the restart
 * request. Answers come back in the order of the script lines, so the tests pick them by position.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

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
#include "support/GameFixture.h"
#include "support/ScreenCompare.h"
#include "support/ScriptRun.h"
#include "ui/WindowMgr.h"
#include "ui/settings/SettingsWindow.h"

namespace fs = std::filesystem;

namespace {

// The real game on a save file in a folder of the test's own, started up to Main.
class SettingsWindowTest : public GameFixture {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "ft_settings_XXXXXX").string();
        // mkdtemp creates the folder and overwrites the X's in the buffer it is given, so the path
        // may be taken from tmpl only afterwards.
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        auto o = DefaultOptions();
        // Must be set before Start, so that the game opens this file from the beginning.
        o.saveFile = dir / "save.db";
        Start(o);
        eng->scene().Create("Launch")->AddComponent<Launch>();
        eng->RunFor(0.5);
    }
    void TearDown() override {
        // The game is stopped first because its save file lies in the folder being removed.
        Stop();
        fs::remove_all(dir);
    }

    // Runs one command per line and returns their answers in the same order. Adding or removing a
    // line shifts the positions that the tests index.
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
    // Fatal, because the checks below index into the answers.
    ASSERT_EQ(a.size(), 9u);
    for (const auto& answer : a) EXPECT_TRUE(answer["ok"].get<bool>()) << answer.dump();
    EXPECT_EQ(a[2]["text"], "On");
    EXPECT_EQ(a[7]["text"], "Off");
    EXPECT_EQ(a[8]["text"], "Version 1.2.1");
    // The fallback of -1 tells a stored 0 from a key that was never written. Music and sound were
    // tapped once and are off; vibration was tapped twice and is back at 1.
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
    // The engine's flag was just cleared while the store still holds 1, so a true value after Init
    // can only have come from the store.
    SettingsMgr::Instance().Init();
    EXPECT_TRUE(eng->runInBackground());
}

TEST_F(SettingsWindowTest, ExportCopiesTheCodeAndImportAsksThenReplacesAndRestarts) {
    // A recognisable amount to follow through the code, the preview and the imported save.
    LocalSave::SetString("Gold", "98765");
    WindowMgr::Instance().OpenWindow<SettingsWindow>();
    Script(R"({"cmd":"advance","seconds":0.5}
{"cmd":"tap","path":"Win_SettingsWindow/Root/BG/btnExport"}
)");
    std::string code = eng->device().GetClipboardText();
    auto decoded = engine::SaveCode::Decode(code);
    ASSERT_TRUE(decoded.ok()) << decoded.error;
    bool fileWritten = false;
    // The file's name is left open; any file with this extension in the save folder counts.
    for (const auto& e : fs::directory_iterator(dir)) fileWritten |= e.path().extension() == ".ftsave";
    EXPECT_TRUE(fileWritten);

    // Something else in the clipboard: refused with a notice, nothing asked.
    eng->device().SetClipboardText("hello");
    Script(R"({"cmd":"tap","path":"Win_SettingsWindow/Root/BG/btnImport"})");
    EXPECT_FALSE(win().confirm->activeSelf());

    // The exported code, changed in the meantime on the "other device".
    LocalSave::SetString("Gold", "5");
    eng->device().SetClipboardText(code);
    // The first round is cancelled and the second confirmed, so cancelling must leave import
    // usable. Answer 1 is the preview text of the first round.
    auto a = Script(R"({"cmd":"tap","path":"Win_SettingsWindow/Root/BG/btnImport"}
{"cmd":"text","path":"Win_SettingsWindow/Root/confirm/txtPreview"}
{"cmd":"tap","path":"Win_SettingsWindow/Root/confirm/btnCancel"}
{"cmd":"tap","path":"Win_SettingsWindow/Root/BG/btnImport"}
{"cmd":"tap","path":"Win_SettingsWindow/Root/confirm/btnReplace"}
)");
    EXPECT_NE(a[1]["text"].get<std::string>().find("World 100"), std::string::npos) << a[1].dump();
    // The preview describes the code and not the current save: 98765 is shown shortened and
    // rounded as 98.77K, whereas the save holds 5 at this point.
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
    // 5 hours and 12 minutes in seconds, 18720.
    LocalSave::SetInt(StatsMgr::PLAY_SECONDS_KEY, 5 * 3600 + 12 * 60);
    LocalSave::SetInt(StatsMgr::FLOORS_OPENED_KEY, 14);
    LocalSave::SetInt(StatsMgr::PRESTIGES_KEY, 3);
    LocalSave::SetString(StatsMgr::CASH_EARNED_KEY, "4560000");
    // The values were written straight to the store, so the statistics have to be read in again
    // before the window shows them.
    StatsMgr::Instance().Init();
    // One switch is turned off so that the picture shows both states.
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
    // Emptied first, so that finding it empty after the tap proves that the export wrote nothing.
    eng->device().SetClipboardText("");
    Script(R"({"cmd":"tap","path":"Win_SettingsWindow/Root/BG/btnExport"})");
    EXPECT_EQ(eng->device().GetClipboardText(), "");
    for (const auto& e : fs::directory_iterator(dir)) EXPECT_NE(e.path().extension(), ".ftsave") << e.path();
    // Removes the foreign key so that the import below is refused for its own reason.
    eng->prefs().DeleteKey("unity.player_session");

    // The code itself is properly encoded; what has to be refused is the key, a known name with a
    // control character at its end.
    eng->device().SetClipboardText(engine::SaveCode::Encode({{"Diamond\x01", std::string("77777")}}));
    Script(R"({"cmd":"tap","path":"Win_SettingsWindow/Root/BG/btnImport"})");
    EXPECT_FALSE(win().confirm->activeSelf());
}

TEST_F(SettingsWindowTest, ARefusedCodeIsNamedInThePlayersLanguage) {
    WindowMgr::Instance().OpenWindow<SettingsWindow>();
    eng->RunFor(0.5);
    // The language changes while the window is already open, so the notice must use the language
    // in force at the tap.
    ASSERT_TRUE(LanguageMgr::Instance().SetLanguage("de"));
    eng->device().SetClipboardText("hello");
    auto answers = Script(R"({"cmd":"tap","path":"Win_SettingsWindow/Root/BG/btnImport"}
{"cmd":"text","path":"Win_MsgTipWindow/Root/imgBG/txtTitle"})");
    ASSERT_EQ(answers.size(), 2u);
    // value() gives an empty string if the answer has no text, so a missing notice fails this
    // comparison and prints the answer.
    EXPECT_EQ(answers[1].value("text", ""), "Das ist kein Farm-Tower-Code.") << answers[1].dump();
    EXPECT_FALSE(win().confirm->activeSelf());
}
