#pragma once

#include <glm/glm.hpp>

#include <random>
#include <vector>

#include "platform/render3d/RenderQueue.h"

namespace engine {

// A simple emitter of camera-facing coloured quads. Each cycle of `duration` seconds starts with
// `burst` particles and emits `rate` per second; a looping system repeats its cycles until
// stopped, a one-shot one stops emitting after one. Particles live on in world space after they
// leave the emitter and fade from colorStart to colorEnd while their size goes from sizeStart
// to sizeEnd.
// Template: { "type": "ParticleSystem", "playOnAwake": true, "loop": false, "duration": 1,
//   "burst": 12, "rate": 0, "lifetime": [0.6, 1.0], "speed": [1, 3], "sizeStart": 0.2,
//   "sizeEnd": 0.05, "colorStart": "#FFFFFF", "colorEnd": "#FFFFFF00", "gravity": -4,
//   "direction": [0, 1, 0], "spread": 60, "radius": 0, "maxParticles": 200, "seed": 1 }
class ParticleSystem : public Renderer3D {
public:
    struct Particle {
        glm::vec3 position, velocity;
        float age, lifetime;
    };

    ParticleSystem() { SetUpdateIdle(true); }

    void Load(const nlohmann::json& props) override;
    // With playOnAwake it starts afresh each time its object turns on; turning off clears it.
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Collect(RenderQueue& queue, const ViewInfo& view) const override;

    // Play and Stop reach the particle systems below this object too, unless told not to.
    void Play(bool withChildren = true);
    // Stops emitting; the particles already out live on unless `clear`.
    void Stop(bool withChildren = true, bool clear = false);
    void Clear(bool withChildren = true);
    // From the start: stop, clear, play.
    void Restart();
    bool isPlaying() const;
    // Playing, or particles still out.
    bool IsAlive() const;
    std::size_t particleCount() const;
    const std::vector<Particle>& particles() const;

    // Advances by `dt` seconds, as Update does with the frame time.
    void Simulate(float dt);

    bool playOnAwake = true;
    bool loop = false;
    float duration = 1.0f;
    int burst = 10;
    float rate = 0.0f;
    glm::vec2 lifetime{0.6f, 1.0f};
    glm::vec2 speed{1.0f, 3.0f};
    float sizeStart = 0.2f, sizeEnd = 0.05f;
    glm::vec4 colorStart{1.0f}, colorEnd{1.0f, 1.0f, 1.0f, 0.0f};
    float gravity = -4.0f;
    glm::vec3 direction{0, 1, 0};
    float spread = 60.0f;
    float radius = 0.0f;
    int maxParticles = 200;

private:
    // What a step reads of the settings besides the particles.
    struct Motion {
        float gravity, duration, rate;
        bool loop;
        bool operator==(const Motion& o) const;
    };
    void Emit(int count);
    void Advance(float dt, const Motion& m);
    void Move(float dt, float g);
    // While poses wait (a run that draws nothing) and the system emits no more, a frame only notes
    // its step: the particles, which nothing but a picture reads, move when someone looks, or are
    // found gone without moving once the youngest has outlived the longest lifetime.
    void Wait(float dt);
    // Moves the particles through the noted steps (or drops them, `particlesToo` false).
    void CatchUp(bool particlesToo);
    void Settled() const;
    // Nothing out and nothing to emit: the frame skips its Update (most effects wait so).
    void RefreshIdle() { SetUpdateIdle(!playing_ && particles_.empty()); }
    template <class F>
    void ForEachBelow(bool withChildren, F f);

    std::vector<Particle> particles_;
    std::minstd_rand rng_{1};
    bool playing_ = false;
    float cycleTime_ = 0;
    float emitDebt_ = 0;
    bool waiting_ = false;
    Motion held_{};
    std::vector<float> steps_;  // the waiting frames' steps, in order
    float youngest_ = 0;        // the youngest particle's age, as the waiting steps made it
    float longest_ = 0;         // the longest lifetime of the particles out when waiting began
};

// A ribbon behind a moving object: points dropped as it moves, each living `time` seconds.
// Template: { "type": "TrailRenderer", "time": 0.4, "widthStart": 0.3, "widthEnd": 0,
//             "colorStart": "#FFFFFF", "colorEnd": "#FFFFFF00", "minVertexDistance": 0.1,
//             "emitting": true }
class TrailRenderer : public Renderer3D {
public:
    void Load(const nlohmann::json& props) override;
    void OnEnable() override;
    void LateUpdate() override;
    void Collect(RenderQueue& queue, const ViewInfo& view) const override;

    void Clear();
    std::size_t pointCount() const { return points_.size(); }
    // Records the object's position as the frame would, `dt` seconds later.
    void Tick(float dt);

    float time = 0.4f;
    float widthStart = 0.3f, widthEnd = 0.0f;
    glm::vec4 colorStart{1.0f}, colorEnd{1.0f, 1.0f, 1.0f, 0.0f};
    float minVertexDistance = 0.1f;
    bool emitting = true;

private:
    struct Point {
        glm::vec3 position;
        float age;
    };
    std::vector<Point> points_;  // oldest first
};

}  // namespace engine
