/*
 * Binds the rows of the window by path, connects their buttons to the managers that own the
 * values, and redraws from those managers, so no setting is stored here. A switch click calls the
 * manager's setter and then shows what its getter returns. Importing a save takes two steps:
 * OnImportClick parks the clipboard's code in pendingCode with a preview, and OnReplaceClick
 * writes it, freezes the preferences and requests a restart. An empty pendingCode means that
 * nothing awaits an answer; opening the window, cancelling and a successful import all return to
 * that state.
 */
#include "ui/settings/SettingsWindow.h"

#include <fstream>

#include <fmt/format.h>

#include "framework/GameLanguage.h"
#include "framework/GameVersion.h"
#include "framework/SaveTransfer.h"
#include "framework/SettingsMgr.h"
#include "framework/StatsMgr.h"
#include "framework/ToolMgr.h"
#include "framework/Util.h"
#include "platform/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "refdata/LanguageMgr.h"
#include "refdata/RefLanguage.h"
#include "ui/MsgTipWindow.h"
#include "ui/PlayerTexts.h"
#include "ui/UiClick.h"

namespace {

constexpr glm::vec4 kOn{0.345f, 0.725f, 0.278f, 1.0f};      // the kit's green
constexpr glm::vec4 kOff{0.62f, 0.60f, 0.58f, 1.0f};        // grey
constexpr glm::vec4 kChoice{0.227f, 0.557f, 0.902f, 1.0f};  // the kit's blue: a language to pick

// Running totals in whole minutes and one shape ("0 min", "2 h 0 min"), so the lines keep their
// form as they grow; the welcome-back window writes one absence its own way ("45 s", "2 h").
std::string Duration(std::int64_t seconds) {
    // Negative totals count as 0 and leftover seconds are cut off, not rounded: 59 gives "0 min",
    // 3600 gives "1 h 0 min", and 7325 gives 122 minutes, so "2 h 2 min".
    std::int64_t minutes = std::max<std::int64_t>(seconds, 0) / 60;
    if (minutes < 60) return RefLanguage::GetValueParam("{0} min", minutes);
    return RefLanguage::GetValueParam("{0} h {1} min", minutes / 60, minutes % 60);
}

// The picker's name of a shipped language, in that language.
std::string LanguageName(std::string_view code) {
    // A code that is not in kGameLanguages gets the English name, so the index is read only when
    // there is one.
    auto index = GameLanguageIndex(code);
    SystemLanguage language = index ? kGameLanguages[*index].language : SystemLanguage::English;
    // The names' table knows Chinese by its value 6.
    if (language == SystemLanguage::ChineseSimplified) language = SystemLanguage::Chinese;
    return ToolMgr::GetLangDesc(static_cast<int>(language));
}

// Where the exported file and the replaced save go: beside the save, else the data folder.
std::optional<std::filesystem::path> SaveFolder() {
    const auto& o = engine::Engine::Current().options();
    // A bare file name has no parent path, so the next line names the current folder instead of
    // returning an empty path.
    if (o.saveFile && o.saveFile->has_parent_path()) return o.saveFile->parent_path();
    if (o.saveFile) return std::filesystem::current_path();
    return o.dataDir;
}

}  // namespace

SettingsWindow::Switch SettingsWindow::FindSwitch(const char* row) {
    // The button and its image sit on the same object and the label is its child: "rowSound" leads
    // to "Root/BG/rowSound/btn" and "Root/BG/rowSound/btn/txtCount".
    std::string base = std::string("Root/BG/") + row + "/btn";
    return {Bind<engine::Button>(base), Bind<engine::Image>(base), Bind<engine::Text>(base + "/txtCount")};
}

void SettingsWindow::InitCtrl() {
    sound = FindSwitch("rowSound");
    music = FindSwitch("rowMusic");
    vibrate = FindSwitch("rowVibrate");
    notation = FindSwitch("rowNotation");
    background = FindSwitch("rowBackground");
    battery = FindSwitch("rowBattery");
    language = FindSwitch("rowLanguage");
    languages = BindChild("Root/languages");
    // Entries are appended in the order of kGameLanguages. This has to happen before InitMsg,
    // which walks the list to attach the clicks.
    for (const GameLanguage& l : kGameLanguages) {
        std::string base = "Root/languages/lang_" + std::string(l.code);
        languageButtons.push_back({std::string(l.code), Bind<engine::Button>(base), Bind<engine::Image>(base),
                                   Bind<engine::Text>(base + "/txtCount")});
    }
    btnLanguagesCancel = Bind<engine::Button>("Root/languages/btnCancel");
    txtVersion = Bind<engine::Text>("Root/BG/txtVersion");
    txtStats = Bind<engine::Text>("Root/BG/stats/txtStats");
    txtCode = Bind<engine::Text>("Root/BG/txtCode");
    btnExport = Bind<engine::Button>("Root/BG/btnExport");
    btnImport = Bind<engine::Button>("Root/BG/btnImport");
    btnClose = Bind<engine::Button>("Root/BG/btnClose");
    confirm = BindChild("Root/confirm");
    txtPreview = Bind<engine::Text>("Root/confirm/txtPreview");
    btnReplace = Bind<engine::Button>("Root/confirm/btnReplace");
    btnCancel = Bind<engine::Button>("Root/confirm/btnCancel");
}

// Keeps the button together with the listener's id, because ClearMsg needs both to detach it. A
// null button is skipped.
void SettingsWindow::Listen(engine::Button* button, void (SettingsWindow::*handler)()) {
    if (button)
        listeners_.emplace_back(button, AddClickListener(button, [this, handler] { (this->*handler)(); }));
}

void SettingsWindow::InitMsg() {
    // A filled list means the clicks are attached already. Attaching a switch twice would make one
    // click flip the setting and flip it straight back.
    if (!listeners_.empty()) return;
    auto& settings = SettingsMgr::Instance();
    // Takes the getter and setter as member pointers, so one lambda serves all the on/off rows.
    // The listener keeps sw by reference, so pass a member of the window such as sound, never a
    // local Switch.
    auto toggle = [this, &settings](Switch& sw, auto get, auto set) {
        if (!sw.btn) return;
        listeners_.emplace_back(sw.btn, AddClickListener(sw.btn, [this, &settings, &sw, get, set] {
                                    (settings.*set)(!(settings.*get)());
                                    Toggle(sw, (settings.*get)());
                                }));
    };
    toggle(sound, &SettingsMgr::OpenSound, &SettingsMgr::SetOpenSound);
    toggle(music, &SettingsMgr::OpenMusic, &SettingsMgr::SetOpenMusic);
    toggle(vibrate, &SettingsMgr::OpenVirate, &SettingsMgr::SetOpenVirate);
    Listen(notation.btn, &SettingsWindow::OnNotationClick);
    toggle(background, &SettingsMgr::RunInBackground, &SettingsMgr::SetRunInBackground);
    toggle(battery, &SettingsMgr::BatterySaver, &SettingsMgr::SetBatterySaver);
    Listen(language.btn, &SettingsWindow::OnLanguageClick);
    Listen(btnLanguagesCancel, &SettingsWindow::CloseLanguages);
    // Each listener holds its own copy of the code and so does not depend on where the vector
    // keeps its elements.
    for (LanguageButton& b : languageButtons)
        if (b.btn)
            listeners_.emplace_back(
                b.btn, AddClickListener(b.btn, [this, code = b.code] { OnLanguageChosen(code); }));
    Listen(btnExport, &SettingsWindow::OnExportClick);
    Listen(btnImport, &SettingsWindow::OnImportClick);
    Listen(btnReplace, &SettingsWindow::OnReplaceClick);
    Listen(btnCancel, &SettingsWindow::OnCancelClick);
    Listen(btnClose, &SettingsWindow::CloseWindow);
}

void SettingsWindow::ClearMsg() {
    for (auto& [button, id] : listeners_) Util::RemoveListener(button, id);
    // Emptying the list is also what allows the next InitMsg to attach the clicks again.
    listeners_.clear();
}

void SettingsWindow::OnPreOpen() {
    // Each opening starts with both overlays hidden and no code pending, so a code read during an
    // earlier showing cannot be confirmed in this one.
    if (confirm) confirm->SetActive(false);
    CloseLanguages();
    pendingCode.clear();
    if (txtCode) txtCode->text = "";
    Refresh();
}

// Only draws the state; changing the setting is up to the caller.
void SettingsWindow::Toggle(Switch& s, bool on) {
    if (s.txt) s.txt->text = RefLanguage::GetValue(on ? "On" : "Off");
    if (s.img) s.img->color = on ? kOn : kOff;
}

void SettingsWindow::Refresh() {
    auto& settings = SettingsMgr::Instance();
    Toggle(sound, settings.OpenSound());
    Toggle(music, settings.OpenMusic());
    Toggle(vibrate, settings.OpenVirate());
    // The notation is a choice between two forms, not on or off, so its row bypasses Toggle and
    // keeps its colour.
    bool scientific = settings.NumberNotation() == SettingsMgr::Notation::Scientific;
    if (notation.txt)
        notation.txt->text = RefLanguage::GetValue(scientific ? PlayerTexts::kNotationScientific
                                                              : PlayerTexts::kNotationLetters);
    if (language.txt) language.txt->text = LanguageName(LanguageMgr::Instance().code());
    // The picker's entries are redrawn even while the list is hidden, so OnLanguageClick only has
    // to show it.
    for (LanguageButton& b : languageButtons) {
        if (b.txt) b.txt->text = LanguageName(b.code);
        if (b.img) b.img->color = b.code == LanguageMgr::Instance().code() ? kOn : kChoice;
    }
    Toggle(background, settings.RunInBackground());
    Toggle(battery, settings.BatterySaver());
    if (txtVersion) txtVersion->text = RefLanguage::GetValueParam("Version {0}", std::string(kGameVersion));
    if (txtStats) {
        // The totals are read once per Refresh; this class runs no timer that would keep them
        // moving while the window is open.
        auto& s = StatsMgr::Instance();
        txtStats->text = RefLanguage::GetValueParam("Play time: {0}", Duration(s.PlaySeconds())) + "\n" +
                         RefLanguage::GetValueParam("Time away paid: {0}", Duration(s.AwayPaidSeconds())) +
                         "\n" +
                         RefLanguage::GetValueParam("Cash earned: {0}", ToolMgr::ACNum(s.CashEarned())) +
                         "\n" + RefLanguage::GetValueParam("Floors opened: {0}", s.FloorsOpened()) + "\n" +
                         RefLanguage::GetValueParam("Prestiges: {0}", s.Prestiges()) + "\n" +
                         RefLanguage::GetValueParam("Worlds entered: {0}", s.WorldsEntered()) + "\n" +
                         RefLanguage::GetValueParam("Ads watched: {0}", s.AdsWatched());
    }
}

void SettingsWindow::OnNotationClick() {
    auto& settings = SettingsMgr::Instance();
    bool scientific = settings.NumberNotation() == SettingsMgr::Notation::Scientific;
    // Everything but Scientific turns into Scientific, so a third notation would need a step of
    // its own here to be reachable.
    settings.SetNumberNotation(scientific ? SettingsMgr::Notation::Letters
                                          : SettingsMgr::Notation::Scientific);
    Refresh();
}

void SettingsWindow::OnLanguageClick() {
    if (languages) languages->SetActive(true);
}

void SettingsWindow::OnLanguageChosen(const std::string& code) {
    // The list closes whatever was picked; choosing the language already in use does nothing more.
    CloseLanguages();
    // Every open window shows the new texts at once (LangChange), this one too (RefreshTexts).
    if (code != LanguageMgr::Instance().code()) LanguageMgr::Instance().SetLanguage(code);
}

void SettingsWindow::CloseLanguages() {
    if (languages) languages->SetActive(false);
}

void SettingsWindow::RefreshTexts() {
    Refresh();
    // The export line was put together in the old language and its parts are not kept, so it is
    // cleared. The preview can be written again, because pendingPreview still holds its values.
    if (txtCode) txtCode->text = "";
    if (confirm && confirm->activeSelf()) ShowPreview();
}

void SettingsWindow::Notice(const std::string& text) {
    // Without a tip window the message is dropped.
    if (auto* tip = MsgTipWindow::Instance()) tip->ShowTip(text);
}

void SettingsWindow::OnExportClick() {
    auto& eng = engine::Engine::Current();
    std::string error;
    // No result means there is no code to hand out: the reason is logged and shown, and neither
    // the clipboard nor a file is touched.
    auto checked = SaveTransfer::CheckedExportCode(eng.prefs(), error);
    if (!checked) {
        engine::Log::Error(error);
        Notice(error);
        return;
    }
    const std::string& code = *checked;
    // The clipboard comes first and the file is an extra. If there is no folder or the write
    // fails, the player still gets the code and the notice that it was copied.
    eng.device().SetClipboardText(code);
    std::string where;
    if (auto folder = SaveFolder()) {
        std::filesystem::path file = *folder / ("farmtower-save-" + SaveTransfer::Stamp() + ".ftsave");
        std::ofstream out(file, std::ios::binary);
        out << code << "\n";
        // Closing before the test matters: it flushes the buffer and marks the stream as failed if
        // that goes wrong, so the check below covers opening, writing and flushing.
        out.close();
        if (out)
            where = file.filename().string();
        else
            engine::Log::Error("Save code could not be written to " + file.string());
    }
    // Shows just the start of the code: one of 2000 characters appears as its first 18 followed by
    // "... (2000 characters)". The second line is left out when no file was written.
    if (txtCode)
        txtCode->text =
            RefLanguage::GetValueParam("{0}... ({1} characters)", code.substr(0, 18), code.size()) +
            (where.empty() ? "" : "\n" + RefLanguage::GetValueParam("also in {0}", where));
    Notice("Save code copied");
}

void SettingsWindow::OnImportClick() {
    std::string code = engine::Engine::Current().device().GetClipboardText();
    auto decoded = SaveTransfer::Read(code);
    if (!decoded.ok()) {
        // A failed read returns before pendingCode is set, so unreadable text never reaches the
        // confirmation. An empty clipboard gets a hint on what to do instead of the decoder's
        // error.
        Notice(code.empty() ? "Copy a save code first" : decoded.error);
        return;
    }
    // The code has to be stored before ShowPreview, which returns at once while pendingCode is
    // empty. The panel is shown last, with its text already in place.
    pendingCode = code;
    pendingPreview = SaveTransfer::PreviewOf(decoded.rows);
    ShowPreview();
    if (confirm) confirm->SetActive(true);
}

void SettingsWindow::ShowPreview() {
    if (pendingCode.empty() || !txtPreview) return;
    const SaveTransfer::Preview& p = pendingPreview;
    txtPreview->text = RefLanguage::GetValueParam(
        "Replace this save with:\nWorld {0}\nCash {1}\nDiamonds {2}\nPlayed {3}", p.world,
        ToolMgr::ACNum(p.cash), ToolMgr::ACNum(p.diamonds), Duration(p.playSeconds));
}

void SettingsWindow::OnReplaceClick() {
    // Stops a click with nothing pending, including a second one after a successful import.
    if (pendingCode.empty()) return;
    auto& eng = engine::Engine::Current();
    auto folder = SaveFolder();
    // Preset for the case without a folder, where the condition below ends before Import is
    // called. Import receives the same string for its own reason.
    std::string error = "There is no folder to keep the current save in; nothing was changed.";
    if (!folder || !SaveTransfer::Import(eng.prefs(), pendingCode, *folder, error)) {
        // On failure the code stays pending and the panel stays open, so the player can try again
        // or cancel.
        Notice(error);
        return;
    }
    pendingCode.clear();
    // The managers still hold the old save: nothing of theirs may be written over the new one.
    eng.prefs().Freeze();
    eng.RequestRestart();
    if (confirm) confirm->SetActive(false);
    Notice("Save imported: the game restarts");
}

void SettingsWindow::OnCancelClick() {
    pendingCode.clear();
    if (confirm) confirm->SetActive(false);
}
