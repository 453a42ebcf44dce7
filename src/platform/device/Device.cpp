#include "platform/device/Device.h"

#include <SDL_clipboard.h>
#include <SDL_video.h>

#include <fstream>

#include "platform/log/Log.h"

namespace engine {

void Device::SetSleepTimeout(int timeout) {
    sleepTimeout_ = timeout;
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

void Device::RequestStoreRating() {
    ++storeRatingRequests_;
    Log::Info("Store rating prompt requested");
}

void Analytics::Record(const nlohmann::json& event) {
    events_.push_back(event);
    if (!file_) return;
    std::ofstream out(*file_, std::ios::app);
    if (out) out << event.dump() << '\n';
}

void Device::SetClipboardText(const std::string& text) {
    clipboard_ = text;
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_SetClipboardText(text.c_str());
}

std::string Device::GetClipboardText() const {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return clipboard_;
    char* text = SDL_GetClipboardText();
    std::string out = text ? text : "";
    SDL_free(text);
    return out;
}

}  // namespace engine
