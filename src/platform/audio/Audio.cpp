#include "platform/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Engine.h"
#include "platform/audio/LoopResample.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"

namespace engine {

namespace {
constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
// Silent runs (headless, tests) decode no clip longer than this: nobody hears it, and the
// music would cost start-up time and memory for nothing. Its length still comes from the file.
constexpr float kSilentLongestDecoded = 5.0f;
// SDL's dummy driver sleeps one buffer between mixes and two more to drain when the device
// closes, and the close waits for that: 1024 samples held up every headless exit by up to 70 ms.
// A short buffer for the silent device makes that wait a few milliseconds.
constexpr int kBufferSamples = 1024;
constexpr int kSilentBufferSamples = 128;

// A WAV in the device's format, resampled as a loop (`ResampleLooped`), so the looping music
// turns over without a click. Null when the file or the device is of a kind it does not take;
// Mix_LoadWAV then converts it.
Mix_Chunk* LoadWavLooped(const std::filesystem::path& file) {
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    if (format != AUDIO_S16SYS) return nullptr;
    SDL_AudioSpec header;
    Uint8* raw = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV(file.string().c_str(), &header, &raw, &len)) return nullptr;
    std::unique_ptr<Uint8, void (*)(Uint8*)> wav(raw, SDL_FreeWAV);
    if (header.format != AUDIO_S16SYS) return nullptr;
    std::vector<std::int16_t> samples =
        ResampleLooped(std::span(reinterpret_cast<const std::int16_t*>(raw), len / sizeof(std::int16_t)),
                       header.channels, header.freq, channels, freq);
    if (samples.empty()) return nullptr;
    const auto bytes = static_cast<Uint32>(samples.size() * sizeof(std::int16_t));
    auto* buffer = static_cast<Uint8*>(SDL_malloc(bytes));
    if (!buffer) return nullptr;
    std::memcpy(buffer, samples.data(), bytes);
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(buffer, bytes);
    if (!chunk) {
        SDL_free(buffer);
        return nullptr;
    }
    chunk->allocated = 1;  // Mix_FreeChunk frees the samples too
    return chunk;
}
}  // namespace

Audio::Audio(Resources& resources, bool silentDevice) : resources_(resources), silent_(silentDevice) {}

Audio::~Audio() {
    // The cache lets go first, so chunks held by nothing else are freed while the mixer is still
    // open.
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
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels,
                      silent_ ? kSilentBufferSamples : kBufferSamples) != 0) {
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
    float headerSeconds = file->extension() == ".wav" ? WavSeconds(*file) : 0.0f;
    if (silent_ && headerSeconds > kSilentLongestDecoded) {
        clip = std::make_shared<AudioClip>(nullptr, key, headerSeconds);
    } else if (EnsureDevice()) {
        Mix_Chunk* chunk = file->extension() == ".wav" ? LoadWavLooped(*file) : nullptr;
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
        clip = std::make_shared<AudioClip>(nullptr, key, headerSeconds);
    }
    clips_[key] = clip;
    return clip;
}

int Audio::Play(const AudioClip& clip, bool loop, float volume, int channel) {
    ++playsRequested_;
    if (!open_ || !clip.chunk()) return -1;
    int ch = Mix_PlayChannel(channel, clip.chunk(), loop ? -1 : 0);
    // Volume belongs to the channel and outlasts the sound, so it is set on every play; 0.5
    // becomes 64 of 128.
    if (ch >= 0) Mix_Volume(ch, static_cast<int>(volume * MIX_MAX_VOLUME));
    return ch;
}

void Audio::Stop(int channel) {
    // To SDL_mixer -1 means all channels, so without this check a source that plays nothing would
    // silence everything.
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

bool Audio::Playing(int channel) const {
    return open_ && channel >= 0 && Mix_Playing(channel) != 0;
}

void AudioSource::Load(const nlohmann::json& props) {
    loop = props.value("loop", false);
    volume_ = props.value("volume", 1.0f);
    if (props.contains("clip") && props["clip"].is_string())
        clip_ = Engine::Current().audio().LoadClip(props["clip"].get<std::string>());
}

void AudioSource::SetVolume(float v) {
    // Clamped to 0..1 and kept for the next play even when no channel is held; one-shots already
    // sounding keep their volume.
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
    // The returned channel is dropped, so one-shots overlap, and neither Stop nor isPlaying takes
    // them into account.
    Engine::Current().audio().Play(clip, false, volume_ * volumeScale);
}

bool AudioSource::isPlaying() const {
    return Engine::Current().audio().Playing(channel_);
}

}  // namespace engine
