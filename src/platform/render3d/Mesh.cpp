/*
 * Builds the primitive shapes as plain triangle lists centred on the origin and shares them
 * through a cache. Boxes and quads are laid out directly, while the round shapes are profiles
 * turned around the y axis; all of them end in Tri, which settles the winding. PrimitiveMesh
 * limits the detail, builds a shape on its first request, then derives its radius and face normals
 * from the finished corners.
 */
#include "platform/render3d/Mesh.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace engine {

namespace {

void Tri(Mesh& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 outward) {
    glm::vec3 n = glm::cross(b - a, c - a);
    if (glm::dot(n, n) < 1e-14f) return;  // degenerate (a pole)
    // Callers may pass corners in either order: swapping two of them turns the face outward, and
    // the normals computed later rely on that.
    if (glm::dot(n, outward) < 0) std::swap(b, c);
    m.corners.insert(m.corners.end(), {a, b, c});
}

void Quad(Mesh& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 outward) {
    Tri(m, a, b, c, outward);
    Tri(m, a, c, d, outward);
}

Mesh Box(int subdiv) {
    Mesh m;
    for (int axis = 0; axis < 3; ++axis)
        for (int sign = -1; sign <= 1; sign += 2) {
            glm::vec3 n(0.0f);
            n[axis] = static_cast<float>(sign);
            glm::vec3 u(0.0f), v(0.0f);
            // The other two axes, wrapping around, span the face: for y (1) they are z and x.
            u[(axis + 1) % 3] = 1.0f;
            v[(axis + 2) % 3] = 1.0f;
            for (int i = 0; i < subdiv; ++i)
                for (int j = 0; j < subdiv; ++j) {
                    // Maps grid steps to -0.5..0.5 across the face; with subdiv 2, steps 0, 1 and
                    // 2 land on -0.5, 0 and 0.5.
                    auto at = [&](int a, int b) {
                        float s = static_cast<float>(a) / static_cast<float>(subdiv) - 0.5f;
                        float t = static_cast<float>(b) / static_cast<float>(subdiv) - 0.5f;
                        return n * 0.5f + u * s + v * t;
                    };
                    Quad(m, at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1), n);
                }
        }
    return m;
}

glm::vec3 Ring(int i, int sides, float r, float y) {
    float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(sides);
    return {std::cos(a) * r, y, std::sin(a) * r};
}

// A surface of revolution through profile points (radius, y) from bottom to top.
Mesh Lathe(const std::vector<glm::vec2>& profile, int sides) {
    Mesh m;
    for (std::size_t k = 0; k + 1 < profile.size(); ++k) {
        glm::vec2 p = profile[k], q = profile[k + 1];
        for (int i = 0; i < sides; ++i) {
            // Each pair of profile points makes one band of quads. Where a radius is 0 two corners
            // coincide, so Tri drops one half of the quad and a single triangle remains.
            glm::vec3 a = Ring(i, sides, p.x, p.y), b = Ring(i + 1, sides, p.x, p.y);
            glm::vec3 c = Ring(i + 1, sides, q.x, q.y), d = Ring(i, sides, q.x, q.y);
            // every lathe shape is convex around the origin, so the face's middle points outward
            glm::vec3 mid = (a + b + c + d) * 0.25f;
            Quad(m, a, b, c, d, mid);
        }
    }
    return m;
}

Mesh Sphere(int sides) {
    // Eight sides give five bands from pole to pole.
    int rings = std::max(3, sides / 2 + 1);
    std::vector<glm::vec2> profile;
    for (int r = 0; r <= rings; ++r) {
        float a =
            -glm::half_pi<float>() + glm::pi<float>() * static_cast<float>(r) / static_cast<float>(rings);
        profile.push_back({0.5f * std::cos(a), 0.5f * std::sin(a)});
    }
    // The cosine of a rounded half pi is not quite zero. An exact 0 makes the corners at the pole
    // coincide, so no slivers are left there.
    profile.front().x = 0;
    profile.back().x = 0;
    return Lathe(profile, sides);
}

Mesh Capsule(int sides) {
    int capRings = std::max(2, sides / 4);
    std::vector<glm::vec2> profile;
    for (int r = 0; r <= capRings; ++r) {
        float a = -glm::half_pi<float>() +
                  glm::half_pi<float>() * static_cast<float>(r) / static_cast<float>(capRings);
        profile.push_back({0.5f * std::cos(a), -0.5f + 0.5f * std::sin(a)});
    }
    // The lower cap ends at (0.5, -0.5) and this one starts at (0.5, 0.5), so the band between
    // them is the straight wall. The whole capsule is 2 units tall, twice the cylinder's height.
    for (int r = 0; r <= capRings; ++r) {
        float a = glm::half_pi<float>() * static_cast<float>(r) / static_cast<float>(capRings);
        profile.push_back({0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    profile.front().x = 0;
    profile.back().x = 0;
    return Lathe(profile, sides);
}

Mesh Cylinder(int sides) {
    // The steps from and to radius 0 at constant y form the flat end caps.
    return Lathe({{0, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {0, 0.5f}}, sides);
}
Mesh Cone(int sides) {
    return Lathe({{0, -0.5f}, {0.5f, -0.5f}, {0, 0.5f}}, sides);
}

Mesh QuadMesh() {
    Mesh m;
    // One-sided, facing -z, so a camera looking along +z sees its front.
    glm::vec3 out(0, 0, -1);
    Quad(m, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, out);
    return m;
}

}  // namespace

// Names are matched exactly, including case.
std::optional<Primitive> PrimitiveFromName(std::string_view name) {
    if (name == "box" || name == "cube") return Primitive::Box;
    if (name == "sphere") return Primitive::Sphere;
    if (name == "cylinder") return Primitive::Cylinder;
    if (name == "capsule") return Primitive::Capsule;
    if (name == "cone") return Primitive::Cone;
    if (name == "quad") return Primitive::Quad;
    return std::nullopt;
}

int DefaultDetail(Primitive primitive) {
    // For a box, detail is the number of cells along each edge; for the round shapes it is the
    // number of sides around the axis.
    switch (primitive) {
        case Primitive::Box:
        case Primitive::Quad:
            return 1;
        case Primitive::Sphere:
            return 8;
        case Primitive::Capsule:
            return 8;
        default:
            return 10;
    }
}

std::shared_ptr<const Mesh> PrimitiveMesh(Primitive primitive, int detail) {
    // immutable shapes shared by every renderer; main thread only
    static std::map<std::pair<Primitive, int>, std::shared_ptr<const Mesh>> cache;
    // Limiting the detail before the lookup lets requests with the same outcome share an entry: a
    // cylinder asked for with 2 sides is stored under 3, and every quad under 1.
    detail = primitive == Primitive::Box ? std::clamp(detail, 1, 16) : std::clamp(detail, 3, 48);
    if (primitive == Primitive::Quad) detail = 1;
    auto& slot = cache[{primitive, detail}];
    if (slot) return slot;
    Mesh m;
    switch (primitive) {
        case Primitive::Box:
            m = Box(detail);
            break;
        case Primitive::Sphere:
            m = Sphere(detail);
            break;
        case Primitive::Cylinder:
            m = Cylinder(detail);
            break;
        case Primitive::Capsule:
            m = Capsule(detail);
            break;
        case Primitive::Cone:
            m = Cone(detail);
            break;
        case Primitive::Quad:
            m = QuadMesh();
            break;
    }
    m.detail = detail;
    // The farthest corner sets the radius, measured from the origin and not from a fitted centre.
    for (const auto& c : m.corners) m.radius = std::max(m.radius, glm::length(c));
    // One normal for each triangle, left unnormalised: its length is twice the triangle's area, so
    // normalise it where a unit vector is needed.
    for (std::size_t i = 0; i + 2 < m.corners.size(); i += 3)
        m.normals.push_back(glm::cross(m.corners[i + 1] - m.corners[i], m.corners[i + 2] - m.corners[i]));
    // The cache keeps its own reference, so a shape stays in memory after its last user lets go.
    slot = std::make_shared<const Mesh>(std::move(m));
    return slot;
}

}  // namespace engine
