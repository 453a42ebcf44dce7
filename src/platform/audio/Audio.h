#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include <nlohmann/json_fwd.hpp>

#include "platform/scene/Component.h"

struct Mix_Chunk;

namespace engine {

class Resources;

// A loaded sound. Its samples stay alive while any source holds it.
class AudioClip {
public:
    explicit AudioClip(std::shared_ptr<Mix_Chunk> chunk, std::string name, float length)
        : chunk_(std::move(chunk)), name_(std::move(name)), length_(length) {}
    const std::string& name() const { return name_; }
    float length() const { return length_; }
    Mix_Chunk* chunk() const { return chunk_.get(); }

private:
    std::shared_ptr<Mix_Chunk> chunk_;
    std::string name_;
    float length_;
};

// The audio device (SDL_mixer) and the clip cache. A machine without sound plays silently.
class Audio {
public:
    explicit Audio(Resources& resources, bool silentDevice);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // "Sound/click" is Sound/click.wav or .ogg; nothing when missing.
    std::shared_ptr<AudioClip> LoadClip(std::string_view path);
    bool deviceOpen() const { return open_; }
    // Every play asked for with a clip, heard or not (tests and QA count them).
    int playsRequested() const { return playsRequested_; }

    // Channel plumbing for AudioSource.
    int Play(const AudioClip& clip, bool loop, float volume, int channel = -1);
    void Stop(int channel);
    void Pause(int channel);
    void Resume(int channel);
    void SetVolume(int channel, float volume);
    bool Playing(int channel) const;

private:
    bool EnsureDevice();
    Resources& resources_;
    bool silent_;
    bool open_ = false;
    bool tried_ = false;
    int playsRequested_ = 0;
    std::unordered_map<std::string, std::shared_ptr<AudioClip>> clips_;
};

// A sound emitter on a scene object: one clip that can loop (music), or one-shots that overlap.
class AudioSource : public Component {
public:
    void Load(const nlohmann::json& props) override;
    void OnDestroy() override { Stop(); }

    void SetClip(std::shared_ptr<AudioClip> clip) { clip_ = std::move(clip); }
    const AudioClip* clip() const { return clip_.get(); }
    bool loop = false;
    float volume() const { return volume_; }
    void SetVolume(float v);

    void Play();
    void Stop();
    // Holds the clip where it is (a phone that lost focus) and goes on from there.
    void Pause();
    void Resume();
    void PlayOneShot(const AudioClip& clip, float volumeScale = 1.0f);
    // What the device says; false on a machine without sound.
    bool isPlaying() const;
    // A looping clip started and neither stopped nor paused, heard or not (a silent machine
    // knows it too).
    bool looping() const { return loop && started_ && !paused_; }

private:
    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1.0f;
    int channel_ = -1;
    bool started_ = false;
    bool paused_ = false;
};

}  // namespace engine
