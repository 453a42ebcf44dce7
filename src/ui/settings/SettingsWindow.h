#pragma once

#include <string>
#include <utility>
#include <vector>

#include "ui/BaseWindow.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

// The gear button's window: the sound, music and vibration switches, the language, the game's version, the
// player's statistics, and moving the save to another device as a code (clipboard and a file).
class SettingsWindow final : public BaseWindowWrapper<SettingsWindow> {
public:
    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;

    void Refresh();
    void OnExportClick();
    // Reads a code from the clipboard and asks before anything is replaced.
    void OnImportClick();
    void OnReplaceClick();
    void OnCancelClick();
    // Opens the list of the shipped languages, each named in its own language.
    void OnLanguageClick();
    void OnLanguageChosen(const std::string& code);
    void CloseLanguages();
    void RefreshTexts() override;
    // Letters, then scientific, then letters again.
    void OnNotationClick();

    struct Switch {
        engine::Button* btn = nullptr;
        engine::Image* img = nullptr;
        engine::Text* txt = nullptr;
    };
    Switch sound, music, vibrate, notation, language;
    // The window's pace: running while away, and half the frame rate.
    Switch background, battery;
    struct LanguageButton {
        std::string code;
        engine::Button* btn = nullptr;
        engine::Image* img = nullptr;
        engine::Text* txt = nullptr;
    };
    engine::GameObject* languages = nullptr;
    std::vector<LanguageButton> languageButtons;
    engine::Button* btnLanguagesCancel = nullptr;
    engine::Text* txtVersion = nullptr;
    engine::Text* txtStats = nullptr;
    engine::Text* txtCode = nullptr;
    engine::Button* btnExport = nullptr;
    engine::Button* btnImport = nullptr;
    engine::Button* btnClose = nullptr;
    engine::GameObject* confirm = nullptr;
    engine::Text* txtPreview = nullptr;
    engine::Button* btnReplace = nullptr;
    engine::Button* btnCancel = nullptr;
    // The code waiting for the player's yes.
    std::string pendingCode;

private:
    Switch FindSwitch(const char* row);
    void Listen(engine::Button* button, void (SettingsWindow::*handler)());
    void Toggle(Switch& s, bool on);
    void ShowPreview();
    static void Notice(const std::string& text);

    std::vector<std::pair<engine::Button*, int>> listeners_;
};
