#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "framework/Singleton.h"
#include "platform/audio/Audio.h"

// The music channel (looping) and the effect channel; the same effect plays at most once per 0.1 s.
class SoundMgr : public SingletonMonoBehavior<SoundMgr> {
public:
    void Start() override;

    void PlayMusic(std::string_view name);
    void PlaySound(std::string_view name);
    // 0 while the music channel has no clip.
    float GetMusicLength() const;
    void SetMusicVol(float vol, bool close);
    void SetSoundVo(float vol, bool close);

    engine::AudioSource* soundSource = nullptr;
    engine::AudioSource* bgSource = nullptr;
    std::unordered_map<std::string, float> playRecord;
    float playCD = 0.1f;

private:
    void EnsureChannels();
};
