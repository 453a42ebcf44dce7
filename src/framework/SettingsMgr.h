#pragma once

#include <string_view>

#include "framework/Singleton.h"

// The player's two switches, kept in the store.
class SettingsMgr : public Singleton<SettingsMgr> {
public:
    static constexpr std::string_view MUSIC_KEY = "OpenMusic";
    static constexpr std::string_view VIRATE_KEY = "OpenVirate";
    static constexpr std::string_view SOUND_KEY = "OpenSound";

    void Init();
    int initCount() const { return initCount_; }

    bool OpenMusic() const { return m_openMusic; }
    void SetOpenMusic(bool value);
    bool OpenVirate() const { return m_OpenVirate; }
    void SetOpenVirate(bool value);
    // Sound effects on or off; stored like the other two switches.
    bool OpenSound() const { return m_openSound; }
    void SetOpenSound(bool value);

    // A haptic pulse when vibration is on; the game asks only for the light impact.
    void PlayVibrate(std::string_view kind = "LightImpact");

private:
    void ApplyVolumes() const;

    bool m_openMusic = true;
    bool m_OpenVirate = true;
    bool m_openSound = true;
    int initCount_ = 0;
};
