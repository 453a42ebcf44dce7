#include "framework/SettingsMgr.h"

#include "framework/LocalSave.h"

void SettingsMgr::Init() {
    ++initCount_;
    m_OpenVirate = LocalSave::GetBool(VIRATE_KEY, true);
    m_openMusic = LocalSave::GetBool(MUSIC_KEY, true);
}

void SettingsMgr::SetOpenMusic(bool value) {
    m_openMusic = value;
    LocalSave::SetBool(MUSIC_KEY, value);
}

void SettingsMgr::SetOpenVirate(bool value) {
    m_OpenVirate = value;
    LocalSave::SetBool(VIRATE_KEY, value);
}

void SettingsMgr::PlayVibrate(std::string_view kind) {
    if (!m_OpenVirate) return;
    engine::Engine::Current().device().Vibrate(kind);
    engine::Log::Info("PlayVibrate");
}
