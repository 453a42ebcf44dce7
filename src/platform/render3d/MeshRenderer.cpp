/*
 * Turns a primitive shape into world-space triangles in the render queue and reads the light
 * settings that later shade them. Load picks shape and colour and hands the shape to SetMesh. Each
 * Collect then tests the bounding sphere against the view, lets MeshFor choose a mesh by size on
 * screen, and queues the faces that can be seen.
 */
#include "platform/render3d/MeshRenderer.h"

#include <nlohmann/json.hpp>

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace engine {

void MeshRenderer::Load(const nlohmann::json& props) {
    std::string name = props.value("mesh", "box");
    auto p = PrimitiveFromName(name);
    if (!p) Log::Error("MeshRenderer on " + gameObject().name() + ": unknown mesh " + name);
    SetMesh(p.value_or(Primitive::Box), props.value("detail", -1));
    color_ = ReadColor(props, "color", color_);
    lit = props.value("lit", lit);
    depthBias = props.value("depthBias", depthBias);
}

// MeshFor compares only the detail of its cached mesh, not the shape, so the cache has to go
// whenever the shape changes.
void MeshRenderer::SetMesh(Primitive primitive, int detail) {
    primitive_ = primitive;
    mesh_ = PrimitiveMesh(primitive, detail < 0 ? DefaultDetail(primitive) : detail);
    lod_.reset();
    lodDetail_ = 0;
}

// A radius of 10 pixels gives c = 0.95 and 10 sides; 50 pixels gives 23, made even as 24. An
// unknown size (0) keeps full detail.
int MeshRenderer::DetailForPixels(float pixelRadius, int detail) {
    if (pixelRadius <= 0) return detail;
    // n sides miss the circle by r (1 - cos(pi / n)) at most; keep that within half a pixel
    float c = 1.0f - 0.5f / pixelRadius;
    int sides = c <= 0 ? 4 : static_cast<int>(std::ceil(glm::pi<float>() / std::acos(c)));
    sides = std::max(4, sides + (sides & 1));  // even, so spheres keep an equator
    return std::min(detail, sides);
}

const Mesh& MeshRenderer::MeshFor(float pixelRadius) const {
    bool round = primitive_ != Primitive::Box && primitive_ != Primitive::Quad;
    int detail = round ? DetailForPixels(pixelRadius, mesh_->detail) : mesh_->detail;
    if (detail >= mesh_->detail) return *mesh_;
    if (detail != lodDetail_) {
        lod_ = PrimitiveMesh(primitive_, detail);
        lodDetail_ = detail;
    }
    return *lod_;
}

void MeshRenderer::Collect(RenderQueue& queue, const ViewInfo& view) const {
    if (color_.a <= 0.0f) return;
    glm::mat4 m = transform().localToWorldMatrix();
    // The longest axis keeps the sphere large enough under uneven scale: (1, 3, 2) gives 3.
    float scale =
        std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
    if (!view.Sees(glm::vec3(m[3]), mesh_->radius * scale)) return;
    const Mesh& mesh = MeshFor(view.PixelRadius(glm::vec3(m[3]), mesh_->radius * scale));
    // Swapping two corners below restores the outward winding, from which SceneRenderer recomputes
    // the normal.
    bool flip = glm::determinant(glm::mat3(m)) < 0;  // a mirrored object turns its faces inside out
    bool quad = primitive_ == Primitive::Quad;
    // which side of a face the camera is on survives any affine map, so back faces are dropped
    // before their corners are transformed
    glm::vec3 eye = glm::vec3(glm::inverse(m) * glm::vec4(view.position, 1.0f));
    const auto& c = mesh.corners;
    const auto& n = mesh.normals;
    for (std::size_t i = 0, f = 0; i + 2 < c.size(); i += 3, ++f) {
        // Quads show both sides, so they skip this test.
        if (!quad && glm::dot(n[f], eye - c[i]) <= 0) continue;
        RenderQueue::Triangle t;
        t.v[0] = glm::vec3(m * glm::vec4(c[i], 1.0f));
        t.v[1] = glm::vec3(m * glm::vec4(c[flip ? i + 2 : i + 1], 1.0f));
        t.v[2] = glm::vec3(m * glm::vec4(c[flip ? i + 1 : i + 2], 1.0f));
        t.color = color_;
        t.lit = lit;
        t.cull = !quad;
        t.depthBias = depthBias;
        queue.triangles.push_back(t);
    }
}

void DirectionalLight::Load(const nlohmann::json& props) {
    color = ReadColor(props, "color", color);
    intensity = props.value("intensity", intensity);
    ambient = props.value("ambient", ambient);
}

}  // namespace engine
