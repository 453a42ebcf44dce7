/*
 * Casts a ray against the colliders of a physics world and keeps the nearest hit. Raycast makes
 * the direction unit length, filters colliders by layer, and hands each world shape to the
 * matching helper for spheres, boxes or capsules. The helpers share one convention: a distance of
 * zero or more is a hit, and the negative kNoHit is a miss.
 */
#include "platform/physics/Raycast.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/GameObject.h"

namespace engine {

namespace {

constexpr float kNoHit = -1.0f;

// Ray (unit direction) against a sphere; the entry distance, 0 when starting inside.
float RaySphere(glm::vec3 o, glm::vec3 d, glm::vec3 c, float r) {
    glm::vec3 m = o - c;
    float b = glm::dot(m, d);
    float cc = glm::dot(m, m) - r * r;
    // Starting inside must be settled before the b test, since a ray that leaves the centre behind
    // it has b > 0 and would count as a miss.
    if (cc <= 0) return 0;
    if (b > 0) return kNoHit;
    float disc = b * b - cc;
    if (disc < 0) return kNoHit;
    // The nearer root of t*t + 2bt + cc = 0. From the origin along +x to a sphere of radius 1 at x
    // = 5: b = -5, cc = 24, disc = 1, so t = 4.
    return -b - std::sqrt(disc);
}

// Ray against an oriented box (slabs in the box's own frame).
float RayBox(glm::vec3 o, glm::vec3 d, const Collider::WorldShape& s) {
    // The transpose undoes the rotation only while the axes are orthonormal.
    glm::mat3 toBox = glm::transpose(s.axes);
    glm::vec3 lo = toBox * (o - s.a);
    glm::vec3 ld = toBox * d;
    // Starting tmin at 0 makes a ray from inside return 0, and drops a box behind the origin,
    // whose tmax turns negative.
    float tmin = 0, tmax = 1e30f;
    for (int i = 0; i < 3; ++i) {
        float e = s.halfExtents[i];
        // A ray parallel to this pair of faces would divide by almost zero; it misses unless it
        // already runs between them.
        if (std::abs(ld[i]) < 1e-8f) {
            if (lo[i] < -e || lo[i] > e) return kNoHit;
            continue;
        }
        float t1 = (-e - lo[i]) / ld[i];
        float t2 = (e - lo[i]) / ld[i];
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return kNoHit;
    }
    return tmin;
}

// Ray against a capsule: the side of the cylinder, then the two end spheres.
float RayCapsule(glm::vec3 o, glm::vec3 d, glm::vec3 a, glm::vec3 b, float r) {
    float best = kNoHit;
    auto take = [&](float t) {
        if (t >= 0 && (best < 0 || t < best)) best = t;
    };
    take(RaySphere(o, d, a, r));
    take(RaySphere(o, d, b, r));
    glm::vec3 axis = b - a;
    float len2 = glm::dot(axis, axis);
    if (len2 > 1e-12f) {
        glm::vec3 m = o - a;
        float md = glm::dot(m, axis), nd = glm::dot(d, axis);
        glm::vec3 mPerp = m - axis * (md / len2);
        glm::vec3 dPerp = d - axis * (nd / len2);
        float qa = glm::dot(dPerp, dPerp), qb = glm::dot(mPerp, dPerp), qc = glm::dot(mPerp, mPerp) - r * r;
        if (qc <= 0 && md >= 0 && md <= len2) return 0;  // inside the cylinder part
        // A ray along the axis cannot strike the side, so the end spheres decide.
        if (qa > 1e-12f) {
            float disc = qb * qb - qa * qc;
            if (disc >= 0) {
                float t = (-qb - std::sqrt(disc)) / qa;
                // Position along the axis scaled by its length, so 0 to len2 spans the segment;
                // the cylinder beyond it is cut off.
                float along = md + t * nd;
                if (t >= 0 && along >= 0 && along <= len2) take(t);
            }
        }
    }
    return best;
}

}  // namespace

int NameToLayer(std::string_view name) {
    if (name == "Default") return 0;
    if (name == "TransparentFX") return 1;
    if (name == "Ignore Raycast") return 2;
    if (name == "Water") return 4;
    if (name == "UI") return 5;
    return -1;
}

std::optional<RaycastHit> Raycast(const Physics& physics, glm::vec3 origin, glm::vec3 direction,
                                  float maxDistance, unsigned layerMask) {
    float len = glm::length(direction);
    // The negated comparison also turns away a NaN maxDistance.
    if (len <= 0 || !(maxDistance >= 0)) return std::nullopt;
    glm::vec3 d = direction / len;
    std::optional<RaycastHit> best;
    for (Collider* c : physics.colliders()) {
        int layer = c->gameObject().layer();
        // The range check comes first because shifting by a negative count or by 32 and more is
        // undefined.
        if (layer < 0 || layer > 31 || !(layerMask & (1u << layer))) continue;
        Collider::WorldShape s = c->ComputeWorldShape();
        float t = kNoHit;
        switch (s.shape) {
            case Collider::Shape::Sphere:
                t = RaySphere(origin, d, s.a, s.radius);
                break;
            case Collider::Shape::Box:
                t = RayBox(origin, d, s);
                break;
            case Collider::Shape::Capsule:
                t = RayCapsule(origin, d, s.a, s.b, s.radius);
                break;
        }
        if (t < 0 || t > maxDistance) continue;
        // On equal distances the collider listed first stays.
        if (!best || t < best->distance) best = RaycastHit{c, origin + d * t, t};
    }
    return best;
}

}  // namespace engine
