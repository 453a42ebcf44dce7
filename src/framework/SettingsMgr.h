#pragma once

#include <string_view>

#include "framework/Singleton.h"

// The player's switches and choices, kept in the store.
class SettingsMgr : public Singleton<SettingsMgr> {
public:
    static constexpr std::string_view MUSIC_KEY = "OpenMusic";
    static constexpr std::string_view VIRATE_KEY = "OpenVirate";
    static constexpr std::string_view SOUND_KEY = "OpenSound";
    static constexpr std::string_view BUY_AMOUNT_KEY = "BuyAmount";
    static constexpr std::string_view NOTATION_KEY = "Notation";

    // How amounts are written: unit letters (1.5M) or, from a million, scientific (1.50e6).
    enum class Notation { Letters = 0, Scientific = 1 };
    static constexpr std::string_view BACKGROUND_KEY = "RunInBackground";
    static constexpr std::string_view BATTERY_KEY = "BatterySaver";

    void Init();
    int initCount() const { return initCount_; }

    bool OpenMusic() const { return m_openMusic; }
    void SetOpenMusic(bool value);
    bool OpenVirate() const { return m_OpenVirate; }
    void SetOpenVirate(bool value);
    // Sound effects on or off; stored like the other two switches.
    bool OpenSound() const { return m_openSound; }
    void SetOpenSound(bool value);

    // Levels an upgrade button buys per tap: 1, 10, 100, or 0 for as many as the cash pays.
    int BuyAmount() const { return m_buyAmount; }
    void SetBuyAmount(int value);
    ::SettingsMgr::Notation NumberNotation() const { return m_notation; }
    // Announces the change so every amount on screen is written again.
    void SetNumberNotation(::SettingsMgr::Notation value);
    // The game goes on (drawing nothing) while the window lacks focus; off by default, as a
    // phone suspends an app that is put away.
    bool RunInBackground() const { return m_runInBackground; }
    void SetRunInBackground(bool value);
    // Half the frame rate while the factory works.
    bool BatterySaver() const { return m_batterySaver; }
    void SetBatterySaver(bool value);

    // A haptic pulse when vibration is on; the game asks only for the light impact.
    void PlayVibrate(std::string_view kind = "LightImpact");

private:
    void ApplyVolumes() const;
    void ApplyPacing() const;

    bool m_openMusic = true;
    bool m_OpenVirate = true;
    bool m_openSound = true;
    int m_buyAmount = 1;
    Notation m_notation = Notation::Letters;
    bool m_runInBackground = false;
    bool m_batterySaver = false;
    int initCount_ = 0;
};
