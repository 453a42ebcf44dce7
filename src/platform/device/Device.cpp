/*
 * Backs the phone services with what the platform offers: SDL for the screen saver and desktop
 * clipboard, page functions for the browser's, and counters with log lines for haptics and
 * ratings. Analytics events go to memory first, then to a file if one was given.
 */
#include "platform/device/Device.h"

#include <SDL.h>
#include <SDL_clipboard.h>
#include <SDL_video.h>

#include <cstdlib>
#include <fstream>
#include <utility>

#include "platform/log/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The browser's clipboard is asynchronous and may be refused: the page shows a code in a text
// field as well (web/boot.js), and a code the player pasted there is what the game reads.
EM_JS(void, ft_page_copy, (const char* text), { Module.ftCopy(UTF8ToString(text)); });
// The text is copied into malloc memory, terminator included, and the caller must free it.
EM_JS(char*, ft_page_paste, (), {
    var text = Module.ftPaste();
    var n = lengthBytesUTF8(text) + 1;
    var p = _malloc(n);
    stringToUTF8(text, p, n);
    return p;
});
#endif

namespace engine {

void Device::SetSleepTimeout(int timeout) {
    sleepTimeout_ = timeout;
    // Only the sign matters to SDL: any negative value keeps the screen awake, and others merely
    // allow the screen saver.
    if (timeout < 0) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

void Device::Vibrate(std::string_view kind) {
    ++vibrations_;
    Log::Info("Haptic pulse: " + std::string(kind));
}

int Device::LanguageOfLocale(std::string_view locale) {
    // The language part: up to "_", "-", "." or "@", in lower case.
    std::string lang;
    for (char c : locale) {
        if (c == '_' || c == '-' || c == '.' || c == '@') break;
        lang.push_back(static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c));
    }
    static constexpr std::pair<std::string_view, int> kLanguages[] = {
        {"zh", 40}, {"nl", 9},  {"en", 10}, {"fr", 14}, {"de", 15}, {"el", 16}, {"it", 21}, {"ja", 22},
        {"ko", 23}, {"pt", 28}, {"ro", 29}, {"ru", 30}, {"es", 34}, {"tr", 37}, {"uk", 38},
    };
    // The whole code must match: "pt-BR" is cut to "pt" and gives 28, while "deu" matches nothing
    // and falls through to English.
    for (auto [code, value] : kLanguages)
        if (lang == code) return value;
    return 10;
}

void Device::RequestStoreRating() {
    ++storeRatingRequests_;
    Log::Info("Store rating prompt requested");
}

void Analytics::Record(const nlohmann::json& event) {
    events_.push_back(event);
    if (!file_) return;
    // Opened for appending and closed again on each call, so one event is one complete line; if
    // opening fails, the event remains in memory only.
    std::ofstream out(*file_, std::ios::app);
    if (out) out << event.dump() << '\n';
}

void Device::SetClipboardText(const std::string& text) {
    clipboard_ = text;
#ifdef __EMSCRIPTEN__
    ft_page_copy(text.c_str());
#else
    // Without SDL video only the private copy above is set, and GetClipboardText makes the same
    // test to read it back.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_SetClipboardText(text.c_str());
#endif
}

std::string Device::GetClipboardText() const {
#ifdef __EMSCRIPTEN__
    char* pasted = ft_page_paste();
    std::string code = pasted ? pasted : "";
    std::free(pasted);
    return code;
#else
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return clipboard_;
    char* text = SDL_GetClipboardText();
    std::string out = text ? text : "";
    // SDL allocated this text, so it goes back through SDL's own free once copied.
    SDL_free(text);
    return out;
#endif
}

}  // namespace engine
