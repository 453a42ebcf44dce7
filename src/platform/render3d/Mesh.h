#pragma once

#include <glm/glm.hpp>

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

enum class Primitive { Box, Sphere, Cylinder, Capsule, Cone, Quad };

std::optional<Primitive> PrimitiveFromName(std::string_view name);

// A triangle list in local space, three corners per triangle, wound so that the cross product
// of (b - a) and (c - a) points out of the shape. Sizes: box, sphere, cylinder and cone fit the
// unit cube around the origin; the capsule is 1 wide and 2 tall (along y); the quad is 1 x 1 in
// the xy plane facing -z.
struct Mesh {
    std::vector<glm::vec3> corners;
    std::vector<glm::vec3> normals;  // one per triangle, outward, not normalised
    float radius = 0;                // of the sphere around the origin that holds every corner
    int detail = 1;                  // as built (after clamping)
    std::size_t triangleCount() const { return corners.size() / 3; }
};

// Shared, built once per shape and detail. `detail` is the number of sides of round shapes
// (clamped to 3..48) and the subdivisions of each box face (1..16).
std::shared_ptr<const Mesh> PrimitiveMesh(Primitive primitive, int detail);
int DefaultDetail(Primitive primitive);

}  // namespace engine
