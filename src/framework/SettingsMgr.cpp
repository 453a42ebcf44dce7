/*
 * Loads the player's settings from the local save and keeps memory, save and running systems in
 * step. Init reads every value and then applies volumes and pacing; each setter updates the
 * member, stores it and, where something else depends on it, applies it or sends a message.
 */
#include "framework/SettingsMgr.h"

#include "framework/BuyAmount.h"
#include "framework/LocalSave.h"
#include "framework/Send.h"
#include "framework/SoundMgr.h"
#include "platform/Engine.h"

void SettingsMgr::Init() {
    ++initCount_;
    m_OpenVirate = LocalSave::GetBool(VIRATE_KEY, true);
    m_openMusic = LocalSave::GetBool(MUSIC_KEY, true);
    m_openSound = LocalSave::GetBool(SOUND_KEY, true);
    // A hand-edited choice outside the menu's values plays as the default, said once.
    int amount = LocalSave::GetInt(BUY_AMOUNT_KEY, 1);
    // The fallback lives in memory only: Init does not write it back, so the same warning returns
    // at the next start until a choice is stored.
    m_buyAmount = BuyAmount::IsValid(amount) ? amount : 1;
    if (m_buyAmount != amount)
        engine::Log::Warning("BuyAmount " + std::to_string(amount) + " is not 1, 10, 100 or 0: x1");
    int notation = LocalSave::GetInt(NOTATION_KEY, 0);
    m_notation = notation == 1 ? Notation::Scientific : Notation::Letters;
    if (notation != 0 && notation != 1)
        engine::Log::Warning("Notation " + std::to_string(notation) + " is not 0 or 1: letters");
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

void SettingsMgr::SetBuyAmount(int value) {
    // The checked value is what gets stored: 7 is saved as 1.
    m_buyAmount = BuyAmount::IsValid(value) ? value : 1;
    LocalSave::SetInt(BUY_AMOUNT_KEY, m_buyAmount);
    // The bus calls its handlers before returning, so the member must already hold the new value
    // when they read it.
    Send::SendMsg(SendType::RefreshFloorView);
}

void SettingsMgr::SetNumberNotation(Notation value) {
    m_notation = value;
    LocalSave::SetInt(NOTATION_KEY, static_cast<int>(value));
    Send::SendMsg(SendType::NotationChange);
}

// The HasInstance test keeps a settings change from creating the sound manager. The second
// argument below is the mute flag, hence the inverted switches.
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
