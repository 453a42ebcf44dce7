/*
 * Plays music and effects through two audio sources on child objects. The play and volume calls
 * create the sources if needed, so they also work before Start.
 */
#include "framework/SoundMgr.h"

#include "framework/Util.h"
#include "refdata/LocalAssetMgr.h"

void SoundMgr::Start() { EnsureChannels(); }

void SoundMgr::EnsureChannels() {
    // Both sources are made together, so bgSource stands for the pair.
    if (bgSource) return;
    auto& scene = engine::Engine::Current().scene();
    bgSource = Util::AddMissingComponent<engine::AudioSource>(scene.Create("musicBg", &gameObject()));
    bgSource->loop = true;
    soundSource = Util::AddMissingComponent<engine::AudioSource>(scene.Create("soundGo", &gameObject()));
    soundSource->loop = false;
}

void SoundMgr::PlayMusic(std::string_view name) {
    EnsureChannels();
    auto clip = LocalAssetMgr::Instance().Load_Music(name);
    if (!clip) return;  // the current music goes on
    bgSource->SetClip(std::move(clip));
    bgSource->Play();
}

void SoundMgr::PlaySound(std::string_view name) {
    EnsureChannels();
    float now = static_cast<float>(engine::Engine::Current().time().time());
    std::string key(name);
    auto it = playRecord.find(key);
    if (it == playRecord.end()) {
        playRecord.emplace(key, now);
    } else {
        // With playCD at 0.1, a repeat after 0.05 s is dropped and one after 0.2 s passes. A
        // dropped call leaves the stored time alone, so rapid repeats cannot block the effect
        // forever.
        if (now - it->second < playCD) return;
        it->second = now;
    }
    auto clip = LocalAssetMgr::Instance().Load_Music(name);
    if (!clip) return;
    soundSource->PlayOneShot(*clip, 1.0f);
}

float SoundMgr::GetMusicLength() const {
    return bgSource && bgSource->clip() ? bgSource->clip()->length() : 0.0f;
}

void SoundMgr::SetMusicVol(float vol, bool close) {
    EnsureChannels();
    // Closing only sets the volume to 0; the clip is not stopped here.
    bgSource->SetVolume(close ? 0.0f : vol);
}

void SoundMgr::SetSoundVo(float vol, bool close) {
    EnsureChannels();
    soundSource->SetVolume(close ? 0.0f : vol);
}
