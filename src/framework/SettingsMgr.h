#pragma once

#include <string_view>

#include "framework/Singleton.h"

// The player's two switches, kept in the store.
class SettingsMgr : public Singleton<SettingsMgr> {
public:
    static constexpr std::string_view MUSIC_KEY = "OpenMusic";
    static constexpr std::string_view VIRATE_KEY = "OpenVirate";

    void Init();
    int initCount() const { return initCount_; }

    bool OpenMusic() const { return m_openMusic; }
    void SetOpenMusic(bool value);
    bool OpenVirate() const { return m_OpenVirate; }
    void SetOpenVirate(bool value);

    // A haptic pulse when vibration is on; the game asks only for the light impact.
    void PlayVibrate(std::string_view kind = "LightImpact");

private:
    bool m_openMusic = true;
    bool m_OpenVirate = true;
    int initCount_ = 0;
};
