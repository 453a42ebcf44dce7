/*
 * Plays one looping music clip and one-shot effects through two audio sources, made on first need
 * under this component's object. The play and volume calls go through EnsureChannels first, so
 * callers need not wait for Start. PlaySound passes a name through a throttle kept for each name,
 * then the volume check, then the clip load. What gets through all three is played and logged for
 * the probes.
 */
#include "framework/SoundMgr.h"

#include "framework/LocalAssetMgr.h"
#include "framework/Probes.h"
#include "framework/Util.h"

void SoundMgr::Awake() {
    SingletonMonoBehavior<SoundMgr>::Awake();
    // Read through the instance: the probes outlive this component in tests.
    auto& probes = Probes::Instance();
    probes.Add("audio.music", [] {
        if (!HasInstance()) return nlohmann::json{{"clip", nullptr}, {"playing", false}};
        const SoundMgr& s = Instance();
        nlohmann::json clip = s.musicName().empty() ? nlohmann::json(nullptr) : nlohmann::json(s.musicName());
        return nlohmann::json{{"clip", clip}, {"playing", s.musicPlaying()}};
    });
    probes.Add("audio.effects", [] {
        return HasInstance() ? nlohmann::json(Instance().effectsPlayed()) : nlohmann::json::array();
    });
}

void SoundMgr::Start() {
    EnsureChannels();
}

void SoundMgr::OnApplicationFocus(bool focus) {
    // A focus change can come before the channels exist; there is then no music to hold.
    if (!bgSource) return;
    if (focus)
        bgSource->Resume();
    else
        bgSource->Pause();
}

void SoundMgr::EnsureChannels() {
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
    musicName_ = name;
    bgSource->SetClip(std::move(clip));
    bgSource->Play();
}

bool SoundMgr::musicPlaying() const {
    // Volume 0 is how SetMusicVol switches the music off, so it counts as not playing.
    return bgSource && bgSource->looping() && bgSource->volume() > 0;
}

void SoundMgr::PlaySound(std::string_view name) {
    EnsureChannels();
    float now = static_cast<float>(engine::Engine::Current().time().time());
    std::string key(name);
    auto it = playRecord.find(key);
    if (it == playRecord.end()) {
        playRecord.emplace(key, now);
    } else {
        // With playCD at 0.1, an effect played at 5.00 s is dropped at 5.05 and plays again at
        // 5.12. A dropped call leaves the recorded time alone, so steady repeats cannot silence
        // the effect for good.
        if (now - it->second < playCD) return;
        it->second = now;
    }
    // Switched off: nothing to mix (the throttle above still counts the attempt).
    if (soundSource->volume() <= 0) return;
    auto clip = LocalAssetMgr::Instance().Load_Music(name);
    if (!clip) return;
    soundSource->PlayOneShot(*clip, 1.0f);
    // The throttle record holds its own copy of the key, so it can be moved here.
    effects_.push_back(std::move(key));
    if (effects_.size() > kEffectLog) effects_.pop_front();
}

float SoundMgr::GetMusicLength() const {
    return bgSource && bgSource->clip() ? bgSource->clip()->length() : 0.0f;
}

void SoundMgr::SetMusicVol(float vol, bool close) {
    EnsureChannels();
    bgSource->SetVolume(close ? 0.0f : vol);
}

void SoundMgr::SetSoundVo(float vol, bool close) {
    EnsureChannels();
    soundSource->SetVolume(close ? 0.0f : vol);
}
