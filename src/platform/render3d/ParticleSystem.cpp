/*
 * Simulates particle systems and ribbon trails on the CPU and turns both into flat-coloured
 * world-space triangles. A particle frame either advances at once or, when poses are enabled and
 * nothing more will be emitted, only notes its step. Noted steps are replayed, or dropped along
 * with the particles, before the particles are read or new ones are added, so every public entry
 * point that touches them settles them first. Trails have no such delay: each tick ages the
 * points, drops old ones and records the object's position, and collecting builds a camera-facing
 * strip from them.
 */
#include "platform/render3d/ParticleSystem.h"

#include <nlohmann/json.hpp>

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/Engine.h"
#include "platform/core/Random.h"
#include "platform/render3d/Color.h"
#include "platform/scene/GameObject.h"

namespace engine {

namespace {

// A single number sets both ends, so 2 becomes {2, 2}. A pair is taken in the order given, and a
// missing key or any other shape yields the fallback.
glm::vec2 ReadRange(const nlohmann::json& props, const char* key, glm::vec2 fallback) {
    auto it = props.find(key);
    if (it == props.end()) return fallback;
    if (it->is_number()) return glm::vec2(it->get<float>());
    if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number())
        return {(*it)[0].get<float>(), (*it)[1].get<float>()};
    return fallback;
}

// The quad's corners run right then up, so its normal points along the view direction, away from
// the camera. SceneRenderer would drop it as a back face if `cull` were left on.
void Billboard(RenderQueue& queue, const ViewInfo& view, glm::vec3 center, float size, glm::vec4 color) {
    glm::vec3 r = view.right * (size * 0.5f), u = view.up * (size * 0.5f);
    glm::vec3 a = center - r - u, b = center + r - u, c = center + r + u, d = center - r + u;
    RenderQueue::Triangle t;
    t.color = color;
    t.lit = false;
    t.cull = false;
    t.v[0] = a, t.v[1] = b, t.v[2] = c;
    queue.triangles.push_back(t);
    t.v[0] = a, t.v[1] = c, t.v[2] = d;
    queue.triangles.push_back(t);
}

}  // namespace

void ParticleSystem::Load(const nlohmann::json& props) {
    // The steps noted so far belong to the old settings, so they are played out before any of them
    // change.
    CatchUp(true);
    playOnAwake = props.value("playOnAwake", playOnAwake);
    loop = props.value("loop", loop);
    duration = std::max(0.01f, props.value("duration", duration));
    burst = std::max(0, props.value("burst", burst));
    rate = std::max(0.0f, props.value("rate", rate));
    // The floor applies to both ends, {0, 1} becoming {0.01, 1}, because Collect divides age by
    // lifetime.
    lifetime = glm::max(ReadRange(props, "lifetime", lifetime), glm::vec2(0.01f));
    speed = ReadRange(props, "speed", speed);
    sizeStart = props.value("sizeStart", sizeStart);
    sizeEnd = props.value("sizeEnd", sizeEnd);
    colorStart = ReadColor(props, "colorStart", colorStart);
    // The fallback is the start colour with zero alpha, so colorStart has to be read first.
    colorEnd = ReadColor(props, "colorEnd", glm::vec4(glm::vec3(colorStart), 0.0f));
    gravity = props.value("gravity", gravity);
    if (auto it = props.find("direction"); it != props.end() && it->is_array() && it->size() == 3)
        direction = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
    spread = std::clamp(props.value("spread", spread), 0.0f, 180.0f);
    radius = std::max(0.0f, props.value("radius", radius));
    maxParticles = std::clamp(props.value("maxParticles", maxParticles), 1, 5000);
    // Each load restarts the random sequence, with seed 1 when none is given.
    rng_.seed(props.value("seed", 1u));
}

void ParticleSystem::OnEnable() {
    if (!playOnAwake) return;
    // Play returns early on a system that is already playing, so a fresh start needs this stop
    // first.
    Stop(false, true);
    Play(false);
}

void ParticleSystem::OnDisable() {
    Stop(false, true);
}

// The callbacks run on other systems too, so they must work through their argument and not through
// this object.
template <class F>
void ParticleSystem::ForEachBelow(bool withChildren, F f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    std::vector<ParticleSystem*> all;
    gameObject().GetComponentsInChildren(all, true);
    for (ParticleSystem* p : all) f(*p);
}

void ParticleSystem::Play(bool withChildren) {
    ForEachBelow(withChildren, [](ParticleSystem& p) {
        // Old particles take their waiting steps before the burst joins them; otherwise the new
        // ones would be moved through time that passed before they existed.
        p.CatchUp(true);
        // A second Play on a running system neither restarts the cycle nor emits another burst.
        if (p.playing_) return;
        p.playing_ = true;
        p.cycleTime_ = 0;
        p.emitDebt_ = 0;
        p.Emit(p.burst);
        p.RefreshIdle();
    });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    ForEachBelow(withChildren, [clear](ParticleSystem& p) {
        // When clearing, the waiting steps are dropped unplayed, since the particles they would
        // move are about to go.
        p.CatchUp(!clear);
        p.playing_ = false;
        if (clear) p.particles_.clear();
        p.RefreshIdle();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEachBelow(withChildren, [](ParticleSystem& p) {
        p.CatchUp(false);
        p.particles_.clear();
        p.RefreshIdle();
    });
}

void ParticleSystem::Restart() {
    Stop(true, true);
    Play(true);
}

// Adds up to `count` particles at the emitter's current place, stopping at maxParticles; the
// surplus is dropped, not owed to a later step. Normalising the axis after the transform keeps the
// object's scale out of the speed.
void ParticleSystem::Emit(int count) {
    auto unit = [](std::minstd_rand& rng) { return uniform::UnitMinstd(static_cast<std::uint32_t>(rng())); };
    glm::mat4 m = transform().localToWorldMatrix();
    glm::vec3 origin(m[3]);
    glm::vec3 axis =
        glm::length(direction) > 0 ? glm::normalize(glm::mat3(m) * direction) : glm::vec3(0, 1, 0);
    // The cross product with world up shrinks towards zero as the axis nears vertical, so a fixed
    // X direction stands in there.
    glm::vec3 side =
        std::abs(axis.y) < 0.99f ? glm::normalize(glm::cross(axis, glm::vec3(0, 1, 0))) : glm::vec3(1, 0, 0);
    glm::vec3 side2 = glm::cross(axis, side);
    // Equal steps in height on a unit sphere cut equal areas, so z is drawn evenly between cosMax
    // and 1. A spread of 60 gives 0.5 to 1, and 180 gives the whole sphere.
    float cosMax = std::cos(glm::radians(spread));
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        // a direction uniformly inside the cone around the axis
        float z = 1.0f - unit(rng_) * (1.0f - cosMax);
        float phi = unit(rng_) * glm::two_pi<float>();
        float s = std::sqrt(std::max(0.0f, 1 - z * z));
        glm::vec3 dir = axis * z + side * (s * std::cos(phi)) + side2 * (s * std::sin(phi));
        Particle p;
        // The random draws come in a fixed order: two for the direction, then offset, speed and
        // lifetime. Reordering them changes what a given seed produces.
        p.position = origin + dir * (radius * unit(rng_));
        p.velocity = dir * glm::mix(speed.x, speed.y, unit(rng_));
        p.age = 0;
        p.lifetime = glm::mix(lifetime.x, lifetime.y, unit(rng_));
        particles_.push_back(p);
    }
}

void ParticleSystem::Update() {
    Engine& engine = Engine::Current();
    float dt = engine.time().deltaTime();
    if (!engine.poses().enabled()) {
        // Steps noted while poses were enabled come before this frame's, so they are applied
        // first.
        CatchUp(true);
        Advance(dt, Motion{gravity, duration, rate, loop});
        return;
    }
    Wait(dt);
}

void ParticleSystem::Simulate(float dt) {
    CatchUp(true);
    Advance(dt, Motion{gravity, duration, rate, loop});
}

// Comparing bits makes a NaN setting equal to itself, so it does not look like a change every
// frame. Zero and minus zero count as different, which merely causes an early catch-up.
bool ParticleSystem::Motion::operator==(const Motion& o) const {
    return std::memcmp(&gravity, &o.gravity, sizeof gravity) == 0 &&
           std::memcmp(&duration, &o.duration, sizeof duration) == 0 &&
           std::memcmp(&rate, &o.rate, sizeof rate) == 0 && loop == o.loop;
}

void ParticleSystem::Wait(float dt) {
    Motion now{gravity, duration, rate, loop};
    if (waiting_ && !(now == held_)) CatchUp(true);  // the frames before ran as they were set
    // emitting reads where the emitter is and draws random numbers: those frames run now
    if (playing_ && (rate > 0 || loop)) {
        // A loop comes here even at rate 0, because each wrap of the cycle emits a burst.
        CatchUp(true);
        Advance(dt, now);
        return;
    }
    if (dt <= 0) return;  // a step that moves nothing
    if (!waiting_) {
        waiting_ = true;
        held_ = now;
        steps_.clear();
        // The infinities are neutral starting values for the minimum and maximum below.
        youngest_ = std::numeric_limits<float>::infinity();
        longest_ = -std::numeric_limits<float>::infinity();
        for (const auto& p : particles_) {
            youngest_ = std::min(youngest_, p.age);
            longest_ = std::max(longest_, p.lifetime);
        }
    }
    steps_.push_back(dt);
    // what Advance does to the cycle and to the youngest particle's age, step for step
    if (playing_) {
        cycleTime_ += dt;
        if (cycleTime_ >= duration) playing_ = false;
    }
    // This repeats the additions Move would make to that particle's age, so both agree on when it
    // expires. With a youngest age of 0, a longest lifetime of 1 and steps of 0.25, the fourth
    // step clears everything without computing a position.
    youngest_ += dt;
    // every particle at least as old as the youngest, none living longer than the longest:
    // all are gone, and nothing more will come
    if (!playing_ && (particles_.empty() || youngest_ >= longest_)) {
        particles_.clear();
        steps_.clear();
        waiting_ = false;
        RefreshIdle();
    } else if (steps_.size() >= 4096) {
        // Bounds the list of steps; noting starts afresh with the next frame.
        CatchUp(true);
    }
}

// Steps are replayed one by one because their sum would end elsewhere. From rest with gravity -4,
// two steps of 0.5 move a particle by -1 and then -2, -3 in all, while one step of 1 moves it by
// -4.
void ParticleSystem::CatchUp(bool particlesToo) {
    if (!waiting_) return;
    waiting_ = false;
    // the cycle already stands where the waiting steps left it; the particles move now
    if (particlesToo)
        for (float dt : steps_) Move(dt, held_.gravity);
    else
        particles_.clear();
    steps_.clear();
    RefreshIdle();
}

void ParticleSystem::Move(float dt, float g) {
    for (auto& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so a step already uses its new speed; swapping the two
        // lines alters every path.
        p.velocity.y += g * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleSystem::Advance(float dt, const Motion& m) {
    if (dt <= 0) return;
    // Moving comes before emitting, so particles born in this step start at age 0 and at their
    // spawn point.
    Move(dt, m.gravity);
    if (!playing_) {
        RefreshIdle();
        return;
    }
    float before = cycleTime_;
    cycleTime_ += dt;
    if (m.rate > 0) {
        // Only the part of the step inside the cycle emits. With duration 1, a step from 0.9 to
        // 1.1 counts for 0.1 seconds.
        float active = std::min(cycleTime_, m.duration) - std::min(before, m.duration);
        emitDebt_ += active * m.rate;
        // The fraction is carried over: rate 10 with steps of 0.05 owes half a particle each time,
        // so about every second step emits one.
        int n = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(n);
        Emit(n);
    }
    if (cycleTime_ >= m.duration) {
        if (m.loop) {
            // The overshoot is kept, 1.1 becoming 0.1 at duration 1, so cycles do not drift. One
            // burst follows however many cycles a long step crosses.
            cycleTime_ = std::fmod(cycleTime_, m.duration);
            Emit(burst);
        } else {
            playing_ = false;
        }
    }
    RefreshIdle();
}

bool ParticleSystem::isPlaying() const {
    return playing_;  // the waiting steps keep it up to date
}

bool ParticleSystem::IsAlive() const {
    // Expired particles leave the list only when the steps are replayed, so the answer needs them
    // settled.
    Settled();
    return playing_ || !particles_.empty();
}

std::size_t ParticleSystem::particleCount() const {
    Settled();
    return particles_.size();
}

// The reference is to the live list, so a later step, emission or clear changes what it shows.
const std::vector<ParticleSystem::Particle>& ParticleSystem::particles() const {
    Settled();
    return particles_;
}

void ParticleSystem::Settled() const {
    // components are never made const: what waited is caught up for whoever looks
    if (waiting_) const_cast<ParticleSystem*>(this)->CatchUp(true);
}

void ParticleSystem::Collect(RenderQueue& queue, const ViewInfo& view) const {
    Settled();
    for (const auto& p : particles_) {
        float u = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        glm::vec4 c = glm::mix(colorStart, colorEnd, u);
        float size = glm::mix(sizeStart, sizeEnd, u);
        if (c.a <= 0.01f || size <= 0) continue;
        Billboard(queue, view, p.position, size, c);
    }
}

void TrailRenderer::Load(const nlohmann::json& props) {
    time = std::max(0.01f, props.value("time", time));
    widthStart = props.value("widthStart", widthStart);
    widthEnd = props.value("widthEnd", widthEnd);
    colorStart = ReadColor(props, "colorStart", colorStart);
    colorEnd = ReadColor(props, "colorEnd", glm::vec4(glm::vec3(colorStart), 0.0f));
    minVertexDistance = std::max(0.001f, props.value("minVertexDistance", minVertexDistance));
    emitting = props.value("emitting", emitting);
}

void TrailRenderer::OnEnable() {
    // Without this the ribbon would stretch from where the object was turned off to where it turns
    // on again.
    Clear();
}

void TrailRenderer::Clear() {
    points_.clear();
}

void TrailRenderer::LateUpdate() {
    Tick(Engine::Current().time().deltaTime());
}

void TrailRenderer::Tick(float dt) {
    // Ageing goes on while `emitting` is off, so an existing ribbon still shrinks away from its
    // tail.
    for (auto& p : points_) p.age += dt;
    std::erase_if(points_, [this](const Point& p) { return p.age >= time; });
    if (!emitting) return;
    glm::vec3 here = transform().position();
    // the newest point follows the object until it has moved far enough for a new one
    if (points_.size() >= 2 &&
        glm::distance(points_[points_.size() - 2].position, here) < minVertexDistance) {
        // Distance is measured from the last fixed point, the one before the newest. With a
        // minimum of 0.1 and a fixed point at 0, the end slides from 0.05 to 0.08; at 0.12 it
        // stays at 0.08 and a new point is added.
        points_.back() = {here, 0};
    } else if (points_.empty() || glm::distance(points_.back().position, here) > 1e-5f) {
        points_.push_back({here, 0});
    }
}

void TrailRenderer::Collect(RenderQueue& queue, const ViewInfo& view) const {
    if (points_.size() < 2) return;
    // The width runs across both the ribbon's local direction and the line to the viewer, which
    // turns the strip towards the camera. Neighbouring segments use the same side at their shared
    // point, so their edges meet.
    auto side = [&](std::size_t i) {
        glm::vec3 a = points_[i > 0 ? i - 1 : i].position,
                  b = points_[i + 1 < points_.size() ? i + 1 : i].position;
        glm::vec3 s = glm::cross(b - a, view.position - points_[i].position);
        // The cross product vanishes when the ribbon points at the viewer or its points coincide;
        // the camera's right then serves as the side.
        return glm::dot(s, s) > 1e-12f ? glm::normalize(s) : view.right;
    };
    for (std::size_t i = 0; i + 1 < points_.size(); ++i) {
        // u runs 0 at the head (newest) to 1 at the tail
        float u0 = std::clamp(points_[i].age / time, 0.0f, 1.0f),
              u1 = std::clamp(points_[i + 1].age / time, 0.0f, 1.0f);
        float w0 = glm::mix(widthStart, widthEnd, u0) * 0.5f, w1 = glm::mix(widthStart, widthEnd, u1) * 0.5f;
        glm::vec3 s0 = side(i) * w0, s1 = side(i + 1) * w1;
        glm::vec3 p0 = points_[i].position, p1 = points_[i + 1].position;
        RenderQueue::Triangle t;
        // A triangle holds one colour, so each segment takes the colour halfway between its two
        // ends.
        t.color = glm::mix(colorStart, colorEnd, 0.5f * (u0 + u1));
        t.lit = false;
        t.cull = false;
        t.v[0] = p0 - s0, t.v[1] = p1 - s1, t.v[2] = p1 + s1;
        queue.triangles.push_back(t);
        t.v[0] = p0 - s0, t.v[1] = p1 + s1, t.v[2] = p0 + s0;
        queue.triangles.push_back(t);
    }
}

}  // namespace engine
