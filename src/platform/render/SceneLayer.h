#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <unordered_map>

#include "platform/render3d/SceneRenderer.h"
#include "platform/ui/Graphic.h"

struct SDL_Texture;

namespace engine {

class Engine;
class Renderer;
class SpriteRenderer;

// The 3D scene as the frame's first layer: hooks a SceneRenderer into the renderer's scene drawer
// and draws the scene's 3D texts through the renderer's shared text cache. World-space canvases
// are drawn by the UI into a picture of their own at about their size on screen, which then
// stands in the scene as a projected quad in the painter's order. The window runner, the
// headless runner and the tests wire the scene the same way through this.
class SceneLayer {
public:
    // Draws `engine`'s scene into every frame of `renderer` until this layer goes.
    SceneLayer(Engine& engine, Renderer& renderer);
    ~SceneLayer();
    SceneLayer(const SceneLayer&) = delete;
    SceneLayer& operator=(const SceneLayer&) = delete;

    const SceneRenderer& sceneRenderer() const { return scene_; }
    // Panel pictures drawn afresh since this layer began (a steady panel is drawn once).
    std::uint64_t panelsPainted() const { return panelsPainted_; }
    // Forget every panel picture, so the next frame draws them all (a renderer that lost its
    // render targets, as a phone's GPU context can).
    void ForgetPanelPictures();

private:
    // Gathers the scene for a frame; false without a camera (the renderer clears instead).
    bool PrepareScene(int width, int height);
    struct PanelPicture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        float unitScale = 1.0f;  // picture pixels per canvas unit
        std::uint64_t frame = 0;
        LookKey look;  // what the picture shows; valid only while `drawn`
        bool drawn = false;
    };
    void DrawText(SDL_Renderer* sdl, const Text3DDraw& draw);
    // The pictures of the panels in view, drawn by the UI before the scene is submitted.
    void PaintPanels(SDL_Renderer* sdl);
    void DrawPanel(SDL_Renderer* sdl, const PanelDraw& draw);
    // A sprite renderer's picture as one projected, tinted quad.
    void DrawSprite(SDL_Renderer* sdl, const PanelDraw& draw, const SpriteRenderer& sprite);

    Engine& engine_;
    Renderer& renderer_;
    SceneRenderer scene_;
    std::unordered_map<const Renderer3D*, PanelPicture> pictures_;
    std::uint64_t frame_ = 0;
    std::uint64_t panelsPainted_ = 0;
    LookKey scratch_;
    bool prepared_ = false;
};

// The pointer as the scene reads it, from canvas units (y down, as the UI gets it): screen size
// from the UI's output, pointer in bottom-left pixels, the primary button held or not.
void FeedScenePointer(Engine& engine, glm::vec2 canvasPoint, bool held);

}  // namespace engine
