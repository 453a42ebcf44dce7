#pragma once

#include <glm/glm.hpp>

#include <vector>

#include "platform/scene/Component.h"

namespace engine {

class Renderer3D;
class Text3D;

// What the camera sees this frame, for renderers that face it or skip what is out of view.
struct ViewInfo {
    glm::vec3 position{0.0f};
    glm::vec3 right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, 1};
    // a x + b y + c z + d >= 0 inside, normalised
    glm::vec4 planes[6];
    // Screen pixels per world unit at depth 1 (0: unknown), for level of detail.
    float focalPixels = 0;
    bool Sees(const glm::vec3& centre, float radius) const {
        for (const auto& p : planes)
            if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
        return true;
    }
    // The radius in pixels that a sphere shows on screen; 0 when unknown or at the eye.
    float PixelRadius(const glm::vec3& centre, float radius) const {
        float depth = glm::dot(centre - position, forward);
        return focalPixels > 0 && depth > radius ? radius * focalPixels / depth : 0.0f;
    }
};

// World-space triangles, texts and panels gathered from the scene before sorting and drawing.
struct RenderQueue {
    struct Triangle {
        glm::vec3 v[3];
        glm::vec4 color;
        bool lit = true;
        bool cull = true;
        float depthBias = 0;
    };
    struct Text {
        const Text3D* text = nullptr;
        glm::mat4 model{1.0f};
        float depthBias = 0;
    };
    // A flat picture drawn as one piece (a world-space canvas): `model` maps its units (origin top
    // left, y down, `size` across) to world space.
    struct Panel {
        const Renderer3D* source = nullptr;
        glm::mat4 model{1.0f};
        glm::vec2 size{0.0f};
        float depthBias = 0;
    };
    std::vector<Triangle> triangles;
    std::vector<Text> texts;
    std::vector<Panel> panels;

    void Clear() {
        triangles.clear();
        texts.clear();
        panels.clear();
    }
};

// A component that puts something into the scene's picture.
class Renderer3D : public Component {
public:
    // Adds what it draws; pieces out of view (ViewInfo::Sees) may be left out.
    virtual void Collect(RenderQueue& queue, const ViewInfo& view) const = 0;
};

}  // namespace engine
