#include "platform/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstring>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Engine.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"

namespace engine {

namespace {
constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
// Frames of the other end put around a clip while it is resampled (SDL's filter reaches a few).
constexpr Uint32 kWrapFrames = 64;

// A WAV in the device's format, resampled as if the clip went round in a circle: the converter
// sees the clip's tail before its head and its head after its tail, so a looping clip (the
// music) turns over without the dip that converting against silence leaves at both ends.
// Effects start and end silent, so for them it changes nothing. Null when SDL cannot do it.
Mix_Chunk* LoadWavWrapped(const std::filesystem::path& file) {
    SDL_AudioSpec spec;
    Uint8* raw = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV(file.string().c_str(), &spec, &raw, &len)) return nullptr;
    std::unique_ptr<Uint8, void (*)(Uint8*)> wav(raw, SDL_FreeWAV);
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    const Uint32 inFrame = spec.channels * (SDL_AUDIO_BITSIZE(spec.format) / 8);
    const Uint32 outFrame = static_cast<Uint32>(channels) * (SDL_AUDIO_BITSIZE(format) / 8);
    const Uint32 frames = inFrame ? len / inFrame : 0;
    if (frames < 2 * kWrapFrames) return nullptr;  // too short to matter
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, format, static_cast<Uint8>(channels), freq) < 0)
        return nullptr;
    const Uint32 wrap = kWrapFrames * inFrame;
    cvt.len = static_cast<int>(len + 2 * wrap);
    std::vector<Uint8> work(static_cast<std::size_t>(cvt.len) * static_cast<std::size_t>(cvt.len_mult));
    std::memcpy(work.data(), raw + len - wrap, wrap);
    std::memcpy(work.data() + wrap, raw, len);
    std::memcpy(work.data() + wrap + len, raw, wrap);
    if (cvt.needed) {
        cvt.buf = work.data();
        if (SDL_ConvertAudio(&cvt) != 0) return nullptr;
    } else {
        cvt.len_cvt = cvt.len;
    }
    // The middle, the clip's own frames, cut at the converted wrap's length.
    const double ratio = static_cast<double>(freq) / static_cast<double>(spec.freq);
    const auto head = static_cast<Uint32>(std::lround(kWrapFrames * ratio));
    const auto count = static_cast<Uint32>(std::lround(frames * ratio));
    if ((head + count) * outFrame > static_cast<Uint32>(cvt.len_cvt)) return nullptr;
    auto* samples = static_cast<Uint8*>(SDL_malloc(count * outFrame));
    if (!samples) return nullptr;
    std::memcpy(samples, work.data() + head * outFrame, count * outFrame);
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(samples, count * outFrame);
    if (!chunk) {
        SDL_free(samples);
        return nullptr;
    }
    chunk->allocated = 1;  // Mix_FreeChunk frees the samples too
    return chunk;
}
}  // namespace

Audio::Audio(Resources& resources, bool silentDevice) : resources_(resources), silent_(silentDevice) {}

Audio::~Audio() {
    clips_.clear();
    if (open_) {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

bool Audio::EnsureDevice() {
    if (tried_) return open_;
    tried_ = true;
    // Headless runs and tests hear nothing but still go through the mixer.
    if (silent_) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, 1024) != 0) {
        Log::Warning(std::string("No audio device, playing silently: ") + SDL_GetError());
        return false;
    }
    Mix_AllocateChannels(16);
    open_ = true;
    return true;
}

std::shared_ptr<AudioClip> Audio::LoadClip(std::string_view path) {
    std::string key(path);
    if (auto it = clips_.find(key); it != clips_.end()) return it->second;
    auto file = resources_.FindFile(key, {".wav", ".ogg"});
    if (!file) return nullptr;
    std::shared_ptr<AudioClip> clip;
    if (EnsureDevice()) {
        Mix_Chunk* chunk = file->extension() == ".wav" ? LoadWavWrapped(*file) : nullptr;
        if (!chunk) chunk = Mix_LoadWAV(file->string().c_str());
        if (!chunk) {
            Log::Error("Sound " + key + " unreadable: " + Mix_GetError());
            return nullptr;
        }
        int freq = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&freq, &format, &channels);
        int bytes = SDL_AUDIO_BITSIZE(format) / 8;
        float length = static_cast<float>(chunk->alen) / static_cast<float>(freq * channels * bytes);
        clip = std::make_shared<AudioClip>(std::shared_ptr<Mix_Chunk>(chunk, Mix_FreeChunk), key, length);
    } else {
        // Without a device the clip still exists (its length from the file header when it is a WAV).
        float length = 0;
        SDL_AudioSpec spec;
        Uint8* buf = nullptr;
        Uint32 len = 0;
        if (SDL_LoadWAV(file->string().c_str(), &spec, &buf, &len)) {
            length = static_cast<float>(len) /
                     static_cast<float>(spec.freq * spec.channels * (SDL_AUDIO_BITSIZE(spec.format) / 8));
            SDL_FreeWAV(buf);
        }
        clip = std::make_shared<AudioClip>(nullptr, key, length);
    }
    clips_[key] = clip;
    return clip;
}

int Audio::Play(const AudioClip& clip, bool loop, float volume, int channel) {
    ++playsRequested_;
    if (!open_ || !clip.chunk()) return -1;
    int ch = Mix_PlayChannel(channel, clip.chunk(), loop ? -1 : 0);
    if (ch >= 0) Mix_Volume(ch, static_cast<int>(volume * MIX_MAX_VOLUME));
    return ch;
}

void Audio::Stop(int channel) {
    if (open_ && channel >= 0) Mix_HaltChannel(channel);
}

void Audio::Pause(int channel) {
    if (open_ && channel >= 0) Mix_Pause(channel);
}

void Audio::Resume(int channel) {
    if (open_ && channel >= 0) Mix_Resume(channel);
}

void Audio::SetVolume(int channel, float volume) {
    if (open_ && channel >= 0) Mix_Volume(channel, static_cast<int>(volume * MIX_MAX_VOLUME));
}

bool Audio::Playing(int channel) const { return open_ && channel >= 0 && Mix_Playing(channel) != 0; }

void AudioSource::Load(const nlohmann::json& props) {
    loop = props.value("loop", false);
    volume_ = props.value("volume", 1.0f);
    if (props.contains("clip") && props["clip"].is_string())
        clip_ = Engine::Current().audio().LoadClip(props["clip"].get<std::string>());
}

void AudioSource::SetVolume(float v) {
    volume_ = v < 0 ? 0 : (v > 1 ? 1 : v);
    Engine::Current().audio().SetVolume(channel_, volume_);
}

void AudioSource::Play() {
    Stop();
    if (!clip_) return;
    channel_ = Engine::Current().audio().Play(*clip_, loop, volume_);
    if (paused_) Engine::Current().audio().Pause(channel_);
    started_ = true;
}

void AudioSource::Stop() {
    started_ = false;
    if (!Engine::HasCurrent()) return;
    Engine::Current().audio().Stop(channel_);
    channel_ = -1;
}

void AudioSource::Pause() {
    paused_ = true;
    Engine::Current().audio().Pause(channel_);
}

void AudioSource::Resume() {
    paused_ = false;
    Engine::Current().audio().Resume(channel_);
}

void AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale) {
    Engine::Current().audio().Play(clip, false, volume_ * volumeScale);
}

bool AudioSource::isPlaying() const { return Engine::Current().audio().Playing(channel_); }

}  // namespace engine
