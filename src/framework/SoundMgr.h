#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/Singleton.h"
#include "platform/audio/Audio.h"

// The clips the game plays, by name under "Sound/" (tools/sound_clips.py makes them).
namespace sfx {
inline constexpr std::string_view kClick = "click";
inline constexpr std::string_view kCollect = "collect";
// One per buy of floor or victim-line levels, however many levels the buy takes.
inline constexpr std::string_view kUpgrade = "upgrade";
inline constexpr std::string_view kFloorOpen = "floor_open";
inline constexpr std::string_view kPrestige = "prestige";
inline constexpr std::string_view kStrike = "strike";
inline constexpr std::string_view kSpin = "spin";
inline constexpr std::string_view kSpinStop = "spin_stop";
inline constexpr std::string_view kPurchase = "purchase";
inline constexpr std::string_view kReward = "reward";
inline constexpr std::string_view kNotice = "notice";
// The main screen's music loop.
inline constexpr std::string_view kMusic = "bgm";
}  // namespace sfx

// The music channel (looping) and the effect channel; the same effect plays at most once per 0.1 s.
class SoundMgr : public SingletonMonoBehavior<SoundMgr> {
public:
    // How many of the last effects `effectsPlayed` keeps (a long run strikes thousands of times).
    static constexpr std::size_t kEffectLog = 1000;

    void Awake() override;
    void Start() override;
    // The music holds while the phone is away and goes on when it comes back.
    void OnApplicationFocus(bool focus) override;

    void PlayMusic(std::string_view name);
    void PlaySound(std::string_view name);
    // 0 while the music channel has no clip.
    float GetMusicLength() const;
    void SetMusicVol(float vol, bool close);
    void SetSoundVo(float vol, bool close);

    // The music's name ("bgm"; empty before any) and whether it sounds: started, not held for
    // a lost focus and not switched off. Kept also where the machine has no audio device.
    const std::string& musicName() const { return musicName_; }
    bool musicPlaying() const;
    // The effects that passed the throttle with the sound on, oldest first.
    std::vector<std::string> effectsPlayed() const { return {effects_.begin(), effects_.end()}; }

    engine::AudioSource* soundSource = nullptr;
    engine::AudioSource* bgSource = nullptr;
    std::unordered_map<std::string, float> playRecord;
    float playCD = 0.1f;

private:
    void EnsureChannels();
    std::string musicName_;
    std::deque<std::string> effects_;
};
