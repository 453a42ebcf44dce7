#include "framework/SettingsMgr.h"

#include "framework/LocalSave.h"
#include "framework/SoundMgr.h"
#include "platform/Engine.h"

void SettingsMgr::Init() {
    ++initCount_;
    m_OpenVirate = LocalSave::GetBool(VIRATE_KEY, true);
    m_openMusic = LocalSave::GetBool(MUSIC_KEY, true);
    m_openSound = LocalSave::GetBool(SOUND_KEY, true);
    m_runInBackground = LocalSave::GetBool(BACKGROUND_KEY, false);
    m_batterySaver = LocalSave::GetBool(BATTERY_KEY, false);
    ApplyVolumes();
    ApplyPacing();
}

void SettingsMgr::ApplyPacing() const {
    auto& eng = engine::Engine::Current();
    eng.SetRunInBackground(m_runInBackground);
    eng.SetBatterySaver(m_batterySaver);
}

void SettingsMgr::SetRunInBackground(bool value) {
    m_runInBackground = value;
    LocalSave::SetBool(BACKGROUND_KEY, value);
    ApplyPacing();
}

void SettingsMgr::SetBatterySaver(bool value) {
    m_batterySaver = value;
    LocalSave::SetBool(BATTERY_KEY, value);
    ApplyPacing();
}

void SettingsMgr::ApplyVolumes() const {
    // A player who switches music or sound off expects silence at once, not after a restart.
    if (!SoundMgr::HasInstance()) return;
    SoundMgr::Instance().SetMusicVol(1.0f, !m_openMusic);
    SoundMgr::Instance().SetSoundVo(1.0f, !m_openSound);
}

void SettingsMgr::SetOpenSound(bool value) {
    m_openSound = value;
    LocalSave::SetBool(SOUND_KEY, value);
    ApplyVolumes();
}

void SettingsMgr::SetOpenMusic(bool value) {
    m_openMusic = value;
    LocalSave::SetBool(MUSIC_KEY, value);
    ApplyVolumes();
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
