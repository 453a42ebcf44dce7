/*
 * Turns control points into a world-space table of positions, running arc lengths and stretch
 * tangents, which distance and percent queries then read. SetPoints only marks the table stale;
 * the next query reaches Refresh, which calls Rebuild if the points or the world matrix changed.
 * Entry h of the tangents describes the stretch from table entry h - 1 to h, so the vectors must
 * be refilled together.
 */
#include "platform/spline/Spline.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/LookRotation.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace engine {

namespace {
// As a hint this fails all three of Lookup's checks (itself, plus one wrapping to 0, minus one),
// so Lookup falls through to Search.
constexpr std::size_t kNoSegment = std::numeric_limits<std::size_t>::max();  // no guess: a plain search
}  // namespace

// Needs at least two entries, or the clamp's bounds cross. With lengths {0, 2, 5}, d = 2 gives 2,
// and d = 5 runs off the end (3) and is clamped to 2.
std::size_t Spline::Search(float d) const {
    auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), d);
    return std::clamp<std::size_t>(static_cast<std::size_t>(it - cumulative_.begin()), 1, table_.size() - 1);
}

void Spline::Load(const nlohmann::json& props) {
    std::vector<glm::vec3> pts;
    for (const auto& p : props.value("points", nlohmann::json::array())) {
        if (!p.is_array() || p.size() < 3 || !p[0].is_number() || !p[1].is_number() || !p[2].is_number()) {
            Log::Error("Spline point is not [x, y, z] on " + gameObject().name());
            continue;
        }
        pts.emplace_back(p[0].get<float>(), p[1].get<float>(), p[2].get<float>());
    }
    samplesPerSegment_ = std::clamp(props.value("samples", 16), 2, 256);
    SetPoints(std::move(pts), props.value("closed", false));
}

void Spline::SetPoints(std::vector<glm::vec3> localPoints, bool closed) {
    points_ = std::move(localPoints);
    // A loop needs three points; with fewer the curve stays open whatever the caller asked.
    closed_ = closed && points_.size() > 2;
    dirty_ = true;
}

glm::vec3 Spline::Raw(float u) const {
    int n = static_cast<int>(points_.size());
    int segments = closed_ ? n : n - 1;
    u = std::clamp(u, 0.0f, static_cast<float>(segments));
    // Needs two or more points. The far end belongs to the last segment: with 4 open points, u = 3
    // gives i = 2 and t = 1, not a segment 3.
    int i = std::min(static_cast<int>(u), segments - 1);
    float t = u - static_cast<float>(i);
    auto at = [&](int k) {
        if (closed_) return points_[static_cast<std::size_t>(((k % n) + n) % n)];
        // the ends are mirrored, so the curve starts and stops at the end points
        if (k < 0) return 2.0f * points_[0] - points_[1];
        if (k >= n)
            return 2.0f * points_[static_cast<std::size_t>(n - 1)] - points_[static_cast<std::size_t>(n - 2)];
        return points_[static_cast<std::size_t>(k)];
    };
    glm::vec3 p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
    // centripetal knots: no loops or overshoots where neighbouring points are unevenly spaced
    auto knot = [](glm::vec3 x, glm::vec3 y) { return std::max(1e-4f, std::sqrt(glm::distance(x, y))); };
    // The knot's lower bound keeps these strictly rising when points coincide, so no divisor below
    // is zero.
    float k0 = 0, k1 = k0 + knot(p0, p1), k2 = k1 + knot(p1, p2), k3 = k2 + knot(p2, p3);
    float k = k1 + (k2 - k1) * t;
    glm::vec3 a1 = ((k1 - k) * p0 + (k - k0) * p1) / (k1 - k0);
    glm::vec3 a2 = ((k2 - k) * p1 + (k - k1) * p2) / (k2 - k1);
    glm::vec3 a3 = ((k3 - k) * p2 + (k - k2) * p3) / (k3 - k2);
    glm::vec3 b1 = ((k2 - k) * a1 + (k - k0) * a2) / (k2 - k0);
    glm::vec3 b2 = ((k3 - k) * a2 + (k - k1) * a3) / (k3 - k1);
    return ((k2 - k) * b1 + (k - k1) * b2) / (k2 - k1);
}

void Spline::Rebuild() const {
    table_.clear();
    cumulative_.clear();
    tangents_.clear();
    facings_.clear();
    glm::mat4 m = transform().localToWorldMatrix();
    // Recorded before the early returns, so an empty or one-point spline also counts as built.
    builtFor_ = m;
    dirty_ = false;
    ++tableVersion_;
    if (points_.empty()) return;
    if (points_.size() == 1) {
        table_.push_back(glm::vec3(m * glm::vec4(points_[0], 1.0f)));
        cumulative_.push_back(0);
        return;
    }
    int segments = static_cast<int>(closed_ ? points_.size() : points_.size() - 1);
    int count = segments * samplesPerSegment_;
    float total = 0;
    // Both ends are included: 3 segments of 16 samples make 49 entries. On a closed curve the last
    // one lands on the first point again.
    for (int s = 0; s <= count; ++s) {
        float u = static_cast<float>(s) / static_cast<float>(samplesPerSegment_);
        glm::vec3 p = glm::vec3(m * glm::vec4(Raw(u), 1.0f));
        if (!table_.empty()) total += glm::distance(table_.back(), p);
        table_.push_back(p);
        cumulative_.push_back(total);
    }
    // each stretch's unit tangent, at the index of its far end (a zero-length one keeps the default)
    tangents_.assign(table_.size(), Sample{}.forward);
    for (std::size_t h = 1; h < table_.size(); ++h) {
        glm::vec3 dir = table_[h] - table_[h - 1];
        if (glm::dot(dir, dir) > 1e-12f) tangents_[h] = glm::normalize(dir);
    }
    // Two slots per entry, all reset to unknown, since facings made from the old tangents no
    // longer hold.
    facings_.assign(table_.size() * 2, Facing{});
}

// The right axis ignores `backward`, so a sideways offset keeps its side when travel reverses;
// only the look flips. A vertical tangent has no cross product with up and takes +x.
Spline::Facing Spline::FacingOf(const glm::vec3& forward, bool backward) {
    glm::vec3 up(0, 1, 0);
    glm::vec3 right = glm::cross(up, forward);
    Facing f;
    f.right = glm::dot(right, right) > 1e-12f ? glm::normalize(right) : glm::vec3(1, 0, 0);
    f.look = LookRotation(backward ? -forward : forward, up);
    f.known = true;
    return f;
}

void Spline::Refresh() const {
    // The world version only says the matrix may have changed; the table follows the matrix.
    unsigned long long version = transform().worldVersion();
    if (!dirty_ && version == builtVersion_) return;
    // An object moved and put back has a new version but an equal matrix; the table and
    // tableVersion_ then stay, and so do samples held against them.
    if (dirty_ || transform().localToWorldMatrix() != builtFor_) Rebuild();
    builtVersion_ = version;
}

double Spline::DistanceToPercent(float distance) const {
    float len = length();
    // A spline without length has no ratio to give, so it reports the start.
    if (len <= 0) return 0.0;
    return std::clamp(static_cast<double>(distance) / static_cast<double>(len), 0.0, 1.0);
}

Spline::Sample Spline::EvaluateAtDistance(float distance) const {
    std::size_t segment = kNoSegment;
    return EvaluateAtDistance(distance, segment);
}

Spline::Sample Spline::EvaluateAtDistance(float distance, std::size_t& segment) const {
    EnsureBuilt();
    return Lookup(distance, segment);
}

Spline::Sample Spline::Short() const {
    Sample s;
    // An empty spline answers with its object's own position; forward keeps the default +z.
    s.position = table_.empty() ? transform().position() : table_[0];
    return s;
}

Spline::Sample Spline::Evaluate(double percent) const {
    std::size_t segment = kNoSegment;
    return Evaluate(percent, segment);
}

}  // namespace engine
