/*
 * Turns a collider's settings and its object's transform into a cached world shape, and tests two
 * such shapes for overlap. worldShape calls Refresh when the transform's version or the settings
 * differ from those stored; Refresh then uses ComputeWorldShape, or a direct path for spheres.
 * Overlaps first compares bounds, then measures the distance between cores against the radii, or
 * looks for a separating axis when both shapes are boxes. Enabling registers the collider with
 * Physics, which keeps raw pointers, so disabling and destruction have to take it out again.
 */
#include "platform/physics/Collider.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/scene/GameObject.h"

namespace engine {

namespace {

glm::vec3 ReadVec3(const nlohmann::json& j, glm::vec3 fallback) {
    if (!j.is_array()) return fallback;
    // Each component falls back by itself: [1, "x"] over (5, 6, 7) gives (1, 6, 7), and elements
    // past the third are ignored.
    for (std::size_t i = 0; i < 3 && i < j.size(); ++i)
        if (j[i].is_number()) fallback[static_cast<int>(i)] = j[i].get<float>();
    return fallback;
}

float MaxAbs(glm::vec3 v) {
    return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)});
}

using Lanes = float __attribute__((vector_size(16)));

Lanes Column(const glm::vec4& v) {
    Lanes l;
    std::memcpy(&l, &v, sizeof l);
    return l;
}

void SetBounds(Collider::WorldShape& s) {
    glm::vec3 lo = glm::min(s.a, s.b), hi = glm::max(s.a, s.b);
    if (s.shape == Collider::Shape::Box) {
        // Along a world axis the box reaches as far as its three scaled axes add up to: a unit
        // half-extent box turned 45 degrees about z reaches 0.707 + 0.707 = 1.414 in x.
        glm::vec3 ext = glm::abs(s.axes[0]) * s.halfExtents.x + glm::abs(s.axes[1]) * s.halfExtents.y +
                        glm::abs(s.axes[2]) * s.halfExtents.z;
        lo = s.a - ext;
        hi = s.a + ext;
    }
    s.boundsMin = lo - glm::vec3(s.radius);
    s.boundsMax = hi + glm::vec3(s.radius);
}

// Closest points of segments p1-q1 and p2-q2; returns the squared distance.
float SegmentSegment2(glm::vec3 p1, glm::vec3 q1, glm::vec3 p2, glm::vec3 q2) {
    constexpr float eps = 1e-8f;
    glm::vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    float s = 0, t = 0;
    if (a <= eps && e <= eps) return glm::dot(r, r);
    if (a <= eps) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        float c = glm::dot(d1, r);
        if (e <= eps) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            float b = glm::dot(d1, d2), denom = a * e - b * b;
            // Parallel segments make denom zero, and any s will do, so 0 is taken. Otherwise s is
            // solved for the infinite lines and clamped; if the t that follows leaves 0..1, it is
            // clamped and s is solved again for that end. For (0,0,0)-(2,0,0) and (3,1,0)-(3,3,0),
            // s is 1.5 and becomes 1, t is -0.5 and becomes 0, and the squared distance is 2.
            s = denom > eps ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    glm::vec3 diff = (p1 + d1 * s) - (p2 + d2 * t);
    return glm::dot(diff, diff);
}

float PointBox2(glm::vec3 p, const Collider::WorldShape& box) {
    // The axes are orthonormal, so the transpose undoes the rotation; a point inside the box then
    // clamps to itself and gives 0.
    glm::vec3 local = glm::transpose(box.axes) * (p - box.a);
    glm::vec3 clamped = glm::clamp(local, -box.halfExtents, box.halfExtents);
    glm::vec3 d = local - clamped;
    return glm::dot(d, d);
}

// The distance from a point of the segment to the box is convex along the segment.
float SegmentBox2(glm::vec3 p, glm::vec3 q, const Collider::WorldShape& box) {
    float lo = 0, hi = 1;
    constexpr float g = 0.6180339887f;
    // Golden-section search: each pass keeps 0.618 of the interval, so 28 passes leave about a
    // millionth of the segment. On a tie the minimum lies between the two samples, so either end
    // may be cut.
    for (int i = 0; i < 28; ++i) {
        float m1 = hi - g * (hi - lo), m2 = lo + g * (hi - lo);
        if (PointBox2(p + (q - p) * m1, box) < PointBox2(p + (q - p) * m2, box)) {
            hi = m2;
        } else {
            lo = m1;
        }
    }
    return PointBox2(p + (q - p) * (0.5f * (lo + hi)), box);
}

bool BoxBox(const Collider::WorldShape& x, const Collider::WorldShape& y) {
    glm::vec3 t = y.a - x.a;
    glm::vec3 axes[15];
    int n = 0;
    for (int i = 0; i < 3; ++i) axes[n++] = x.axes[i];
    for (int i = 0; i < 3; ++i) axes[n++] = y.axes[i];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            glm::vec3 c = glm::cross(x.axes[i], y.axes[j]);
            // Parallel edges give a cross product near zero that cannot be normalized; the face
            // axes already cover that case.
            if (glm::dot(c, c) > 1e-10f) axes[n++] = glm::normalize(c);
        }
    for (int k = 0; k < n; ++k) {
        glm::vec3 l = axes[k];
        float rx = 0, ry = 0;
        for (int i = 0; i < 3; ++i) {
            rx += x.halfExtents[i] * std::abs(glm::dot(x.axes[i], l));
            ry += y.halfExtents[i] * std::abs(glm::dot(y.axes[i], l));
        }
        // A gap on one axis proves the boxes apart. The test is strict, so boxes that just touch
        // count as overlapping.
        if (std::abs(glm::dot(t, l)) > rx + ry) return false;
    }
    return true;
}

}  // namespace

bool Overlaps(const Collider::WorldShape& x, const Collider::WorldShape& y) {
    if (glm::any(glm::lessThan(x.boundsMax, y.boundsMin)) ||
        glm::any(glm::lessThan(y.boundsMax, x.boundsMin)))
        return false;
    using S = Collider::Shape;
    bool xb = x.shape == S::Box, yb = y.shape == S::Box;
    if (xb && yb) return BoxBox(x, y);
    if (xb || yb) {
        const auto& box = xb ? x : y;
        const auto& round = xb ? y : x;
        // A box core has radius 0, so the round shape's radius alone is the limit; a sphere is a
        // segment whose ends coincide.
        return SegmentBox2(round.a, round.b, box) <= round.radius * round.radius;
    }
    float r = x.radius + y.radius;
    return SegmentSegment2(x.a, x.b, y.a, y.b) <= r * r;
}

const Collider::WorldShape& Collider::worldShape() const {
    unsigned long long version = gameObject().transform().worldVersion();
    if (!ShapeCurrent(version)) Refresh(version);
    return shape_;
}

void Collider::Refresh(unsigned long long version) const {
    if (kind_ == Shape::Sphere) {
        // SphereCollider::ComputeWorldShape, writing only what it changes: the other fields keep
        // the values every sphere has (and so do the settings).
        float radius = static_cast<const SphereCollider&>(*this).radius;
        const Transform& t = gameObject().transform();
        float r = radius * MaxAbs(t.lossyScale());
        // Transform::TransformPoint (glm's matrix times vector: the column products summed in
        // pairs, then the pairs), a column at a time as four lanes: the same IEEE operations.
        const glm::mat4 world = t.localToWorldMatrix();
        const Lanes p = (Column(world[0]) * center.x + Column(world[1]) * center.y) +
                        (Column(world[2]) * center.z + Column(world[3]) * 1.0f);
        const Lanes lo = p - r, hi = p + r;  // SetBounds: the min and max of a and b are a
        shape_.a = shape_.b = glm::vec3(p[0], p[1], p[2]);
        shape_.radius = r;
        shape_.boundsMin = glm::vec3(lo[0], lo[1], lo[2]);
        shape_.boundsMax = glm::vec3(hi[0], hi[1], hi[2]);
        shapeSettings_.center = center;
        shapeSettings_.radius = radius;
        shapeVersion_ = version;
        // A finite value times zero is a zero; an infinity or a NaN makes a NaN, which no sum
        // loses (the fourth lane is the matrix's 1 and stays finite when the rest are).
        const Lanes zeros = lo * 0.0f + hi * 0.0f;
        // A NaN equals nothing, so one bad bound makes this false, and Physics then tests pairs
        // directly instead of relying on spans sorted by their bounds.
        shapeFinite_ = zeros[0] + zeros[1] + zeros[2] == 0.0f;
        return;
    }
    shape_ = ComputeWorldShape();
    shapeSettings_ = settings();
    shapeVersion_ = version;
    // A finite value times zero is a zero; an infinity or a NaN makes a NaN, which no sum loses.
    glm::vec3 zeros = shape_.boundsMin * 0.0f + shape_.boundsMax * 0.0f;
    shapeFinite_ = zeros.x + zeros.y + zeros.z == 0.0f;
}

void Collider::Load(const nlohmann::json& props) {
    isTrigger = props.value("isTrigger", isTrigger);
    if (props.contains("center")) center = ReadVec3(props["center"], center);
}

void Collider::OnEnable() {
    if (!Engine::HasCurrent()) return;
    // Kept so that OnDisable and OnDestroy reach the Physics this collider was added to, whichever
    // engine is current by then.
    physics_ = &Engine::Current().physics();
    physics_->Add(this);
}

void Collider::OnDisable() {
    if (physics_) physics_->Remove(this);
}

void Collider::OnDestroy() {
    // Forget delivers the outstanding exits while the collider still exists; clearing the pointer
    // afterwards keeps the destructor from doing it again.
    if (physics_) physics_->Forget(this);
    physics_ = nullptr;
}

Collider::~Collider() {
    // Covers a collider destroyed without OnDestroy, which would otherwise leave a dangling
    // pointer in Physics.
    if (physics_) physics_->Forget(this);
}

void SphereCollider::Load(const nlohmann::json& props) {
    Collider::Load(props);
    radius = props.value("radius", radius);
}

// Refresh works out the same result for spheres without calling this, so a change to the formula
// has to be made in both places.
Collider::WorldShape SphereCollider::ComputeWorldShape() const {
    WorldShape s;
    s.shape = Shape::Sphere;
    s.a = s.b = transform().TransformPoint(center);
    s.radius = radius * MaxAbs(transform().lossyScale());
    SetBounds(s);
    return s;
}

void BoxCollider::Load(const nlohmann::json& props) {
    Collider::Load(props);
    if (props.contains("size")) size = ReadVec3(props["size"], size);
}

Collider::WorldShape BoxCollider::ComputeWorldShape() const {
    WorldShape s;
    s.shape = Shape::Box;
    s.a = s.b = transform().TransformPoint(center);
    s.axes = glm::mat3_cast(transform().rotation());
    // A mirrored scale must not give negative extents, or PointBox2 would clamp to a reversed
    // range: size 2 at scale -3 gives 3.
    s.halfExtents = glm::abs(size * transform().lossyScale()) * 0.5f;
    SetBounds(s);
    return s;
}

void CapsuleCollider::Load(const nlohmann::json& props) {
    Collider::Load(props);
    radius = props.value("radius", radius);
    height = props.value("height", height);
    // The value later indexes a vec3, so 7 from the data becomes 2.
    direction = std::clamp(props.value("direction", direction), 0, 2);
}

Collider::WorldShape CapsuleCollider::ComputeWorldShape() const {
    WorldShape s;
    s.shape = Shape::Capsule;
    glm::vec3 scale = glm::abs(transform().lossyScale());
    float along = scale[direction];
    float across = std::max(scale[(direction + 1) % 3], scale[(direction + 2) % 3]);
    s.radius = radius * across;
    // The height includes both caps, so the core is shorter by a radius at each end: height 2 and
    // radius 0.5 at scale 1 leave a half length of 0.5. A capsule too short for its caps gets 0
    // and acts as a sphere.
    float half = std::max(0.0f, height * along * 0.5f - s.radius);
    glm::vec3 axis(0.0f);
    axis[direction] = 1.0f;
    glm::vec3 c = transform().TransformPoint(center);
    glm::vec3 worldAxis = glm::normalize(transform().rotation() * axis);
    s.a = c - worldAxis * half;
    s.b = c + worldAxis * half;
    SetBounds(s);
    return s;
}

}  // namespace engine
