#pragma once

#include <glm/glm.hpp>

#include <cstddef>
#include <functional>
#include <vector>

#include "platform/render3d/RenderQueue.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Vertex;

namespace engine {

class Camera;
class LookKey;
class Scene;
class Text3D;

// A 3D text ready to be drawn: where its local plane lands on the screen.
struct Text3DDraw {
    const Text3D* text = nullptr;
    glm::mat4 localToClip{1.0f};
    int width = 0, height = 0;
    // SDL pixel (origin top-left) of a point of the text's local plane (world units).
    glm::vec2 ToScreen(glm::vec2 local) const;
    // Whether the point lies in front of the camera.
    bool Visible(glm::vec2 local) const;
};

// A panel (world-space canvas) ready to be drawn: where its units land on the screen.
struct PanelDraw {
    const Renderer3D* source = nullptr;
    glm::vec2 size{0.0f};
    glm::mat4 localToClip{1.0f};
    int width = 0, height = 0;
    // SDL pixel (origin top-left) of a point in the panel's units.
    glm::vec2 ToScreen(glm::vec2 local) const;
    bool Visible(glm::vec2 local) const;
};

// Draws the scene through its main camera into an SDL renderer: every active mesh renderer,
// particle system, trail and 3D text, projected with GLM, lit mesh faces flat-shaded by the
// first active directional light, clipped to the view, and drawn far to near with
// SDL_RenderGeometry (painter's order by triangle depth, each triangle at its centroid plus its
// renderer's depth bias).
class SceneRenderer {
public:
    using TextDrawer = std::function<void(SDL_Renderer*, const Text3DDraw&)>;
    using PanelDrawer = std::function<void(SDL_Renderer*, const PanelDraw&)>;

    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    struct Stats {
        std::size_t collected = 0;  // triangles gathered
        std::size_t drawn = 0;      // triangles sent to SDL (after culling and clipping)
        std::size_t texts = 0;
        std::size_t panels = 0;
    };

    // Texts are handed to the drawer in painter's order; without one they are skipped.
    void SetTextDrawer(TextDrawer drawer) { textDrawer_ = std::move(drawer); }
    // The surface a software renderer draws into: opaque triangles are then filled straight into
    // it, span by span, in the painter's order with everything SDL draws (nothing: all through SDL).
    void SetDirectTarget(SDL_Surface* surface) { direct_ = surface; }
    // Panels likewise, each as one piece at the depth of its centre.
    void SetPanelDrawer(PanelDrawer drawer) { panelDrawer_ = std::move(drawer); }

    // Clears to the camera's background (or a plain colour without a camera) and draws.
    void Draw(const Scene& scene, SDL_Renderer* renderer, int width, int height);
    // Gathers and projects without touching SDL (the update half of a frame's drawing).
    void Prepare(const Scene& scene, int width, int height);
    // The panels in view after Prepare (far to near), so their pictures can be made before Submit.
    const std::vector<PanelDraw>& panels() const { return panelDraws_; }
    // Draws what Prepare gathered.
    void Submit(SDL_Renderer* renderer);
    // Appends everything Submit would draw (every vertex, the painter's order, each text and
    // panel and where it lands), so an unchanged picture can be told by comparing keys.
    void AppendLook(LookKey& key) const;
    const Stats& stats() const { return stats_; }

private:
    struct Item {
        float depth;
        int order;  // gathering order, for equal depths
        int text;   // index into queue_.texts, -1 for a triangle
        int first;  // first vertex in vertices_
        int count;
        bool translucent;
        int panel = -1;  // index into panelDraws_
    };

    RenderQueue queue_;
    std::vector<Item> items_;
    // built once, in SDL's own form, during Prepare; Submit copies them out in painter's order
    std::vector<SDL_Vertex> vertices_;
    std::vector<SDL_Vertex> batch_;
    std::vector<Text3DDraw> textDraws_;
    std::vector<PanelDraw> panelDraws_;
    glm::vec4 background_{0.55f, 0.78f, 0.43f, 1.0f};
    TextDrawer textDrawer_;
    SDL_Surface* direct_ = nullptr;
    PanelDrawer panelDrawer_;
    Stats stats_;
    int width_ = 0, height_ = 0;
};

}  // namespace engine
