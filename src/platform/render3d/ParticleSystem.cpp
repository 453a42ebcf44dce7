#include "platform/render3d/ParticleSystem.h"

#include <nlohmann/json.hpp>

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/core/Random.h"
#include "platform/render3d/Color.h"
#include "platform/scene/GameObject.h"

namespace engine {

namespace {

glm::vec2 ReadRange(const nlohmann::json& props, const char* key, glm::vec2 fallback) {
    auto it = props.find(key);
    if (it == props.end()) return fallback;
    if (it->is_number()) return glm::vec2(it->get<float>());
    if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number())
        return {(*it)[0].get<float>(), (*it)[1].get<float>()};
    return fallback;
}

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
    playOnAwake = props.value("playOnAwake", playOnAwake);
    loop = props.value("loop", loop);
    duration = std::max(0.01f, props.value("duration", duration));
    burst = std::max(0, props.value("burst", burst));
    rate = std::max(0.0f, props.value("rate", rate));
    lifetime = glm::max(ReadRange(props, "lifetime", lifetime), glm::vec2(0.01f));
    speed = ReadRange(props, "speed", speed);
    sizeStart = props.value("sizeStart", sizeStart);
    sizeEnd = props.value("sizeEnd", sizeEnd);
    colorStart = ReadColor(props, "colorStart", colorStart);
    colorEnd = ReadColor(props, "colorEnd", glm::vec4(glm::vec3(colorStart), 0.0f));
    gravity = props.value("gravity", gravity);
    if (auto it = props.find("direction"); it != props.end() && it->is_array() && it->size() == 3)
        direction = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
    spread = std::clamp(props.value("spread", spread), 0.0f, 180.0f);
    radius = std::max(0.0f, props.value("radius", radius));
    maxParticles = std::clamp(props.value("maxParticles", maxParticles), 1, 5000);
    rng_.seed(props.value("seed", 1u));
}

void ParticleSystem::OnEnable() {
    if (!playOnAwake) return;
    Stop(false, true);
    Play(false);
}

void ParticleSystem::OnDisable() {
    Stop(false, true);
}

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
        p.playing_ = false;
        if (clear) p.particles_.clear();
        p.RefreshIdle();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEachBelow(withChildren, [](ParticleSystem& p) {
        p.particles_.clear();
        p.RefreshIdle();
    });
}

void ParticleSystem::Restart() {
    Stop(true, true);
    Play(true);
}

void ParticleSystem::Emit(int count) {
    auto unit = [](std::minstd_rand& rng) { return uniform::UnitMinstd(static_cast<std::uint32_t>(rng())); };
    glm::mat4 m = transform().localToWorldMatrix();
    glm::vec3 origin(m[3]);
    glm::vec3 axis =
        glm::length(direction) > 0 ? glm::normalize(glm::mat3(m) * direction) : glm::vec3(0, 1, 0);
    glm::vec3 side =
        std::abs(axis.y) < 0.99f ? glm::normalize(glm::cross(axis, glm::vec3(0, 1, 0))) : glm::vec3(1, 0, 0);
    glm::vec3 side2 = glm::cross(axis, side);
    float cosMax = std::cos(glm::radians(spread));
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        // a direction uniformly inside the cone around the axis
        float z = 1.0f - unit(rng_) * (1.0f - cosMax);
        float phi = unit(rng_) * glm::two_pi<float>();
        float s = std::sqrt(std::max(0.0f, 1 - z * z));
        glm::vec3 dir = axis * z + side * (s * std::cos(phi)) + side2 * (s * std::sin(phi));
        Particle p;
        p.position = origin + dir * (radius * unit(rng_));
        p.velocity = dir * glm::mix(speed.x, speed.y, unit(rng_));
        p.age = 0;
        p.lifetime = glm::mix(lifetime.x, lifetime.y, unit(rng_));
        particles_.push_back(p);
    }
}

void ParticleSystem::Update() {
    Simulate(Engine::Current().time().deltaTime());
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    // moved and the spent dropped in one pass, in order
    std::size_t kept = 0;
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        Particle p = particles_[i];
        p.age += dt;
        p.velocity.y += gravity * dt;
        p.position += p.velocity * dt;
        if (p.age >= p.lifetime) continue;
        particles_[kept++] = p;
    }
    particles_.resize(kept);
    if (!playing_) {
        RefreshIdle();
        return;
    }
    float before = cycleTime_;
    cycleTime_ += dt;
    if (rate > 0) {
        float active = std::min(cycleTime_, duration) - std::min(before, duration);
        emitDebt_ += active * rate;
        int n = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(n);
        Emit(n);
    }
    if (cycleTime_ >= duration) {
        if (loop) {
            cycleTime_ = std::fmod(cycleTime_, duration);
            Emit(burst);
        } else {
            playing_ = false;
        }
    }
    RefreshIdle();
}

void ParticleSystem::Collect(RenderQueue& queue, const ViewInfo& view) const {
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
    Clear();
}

void TrailRenderer::Clear() {
    points_.clear();
}

void TrailRenderer::LateUpdate() {
    Tick(Engine::Current().time().deltaTime());
}

void TrailRenderer::Tick(float dt) {
    for (auto& p : points_) p.age += dt;
    std::erase_if(points_, [this](const Point& p) { return p.age >= time; });
    if (!emitting) return;
    glm::vec3 here = transform().position();
    // the newest point follows the object until it has moved far enough for a new one
    if (points_.size() >= 2 &&
        glm::distance(points_[points_.size() - 2].position, here) < minVertexDistance) {
        points_.back() = {here, 0};
    } else if (points_.empty() || glm::distance(points_.back().position, here) > 1e-5f) {
        points_.push_back({here, 0});
    }
}

void TrailRenderer::Collect(RenderQueue& queue, const ViewInfo& view) const {
    if (points_.size() < 2) return;
    auto side = [&](std::size_t i) {
        glm::vec3 a = points_[i > 0 ? i - 1 : i].position,
                  b = points_[i + 1 < points_.size() ? i + 1 : i].position;
        glm::vec3 s = glm::cross(b - a, view.position - points_[i].position);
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
