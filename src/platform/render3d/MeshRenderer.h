#pragma once

#include <glm/glm.hpp>

#include <memory>

#include "platform/render3d/Color.h"
#include "platform/render3d/Mesh.h"
#include "platform/render3d/RenderQueue.h"

namespace engine {

// A primitive mesh in one flat colour, shaded by the scene's directional light.
// Template: { "type": "MeshRenderer", "mesh": "box", "color": "#RRGGBB", "detail": 12,
//             "lit": true, "depthBias": 0 }
// `depthBias` (world units) pushes the mesh back (positive) or forward in the painter's order,
// for large flat pieces such as floors that small objects stand on. Round shapes drop sides
// while they are small on screen (their outline stays within half a pixel of the detailed one).
class MeshRenderer : public Renderer3D, public Tintable {
public:
    void Load(const nlohmann::json& props) override;
    void Collect(RenderQueue& queue, const ViewInfo& view) const override;

    glm::vec4 color() const override { return color_; }
    void SetColor(const glm::vec4& color) override { color_ = color; }
    void SetMesh(Primitive primitive, int detail = -1);
    Primitive primitive() const { return primitive_; }
    // The number of sides a round shape of this radius in pixels is drawn with, at most `detail`.
    static int DetailForPixels(float pixelRadius, int detail);

    bool lit = true;
    float depthBias = 0;

private:
    const Mesh& MeshFor(float pixelRadius) const;

    Primitive primitive_ = Primitive::Box;
    std::shared_ptr<const Mesh> mesh_ = PrimitiveMesh(Primitive::Box, 1);
    // the coarser mesh last drawn, kept until the size on screen asks for another
    mutable std::shared_ptr<const Mesh> lod_;
    mutable int lodDetail_ = 0;
    glm::vec4 color_{1.0f};
};

// The light that shades lit meshes: it shines along its object's forward axis.
// Template: { "type": "DirectionalLight", "color": "#FFFFFF", "intensity": 1, "ambient": 0.45 }
class DirectionalLight : public Component {
public:
    void Load(const nlohmann::json& props) override;

    glm::vec4 color{1.0f};
    float intensity = 1.0f;
    // share of the colour that unlit sides keep
    float ambient = 0.45f;
};

}  // namespace engine
