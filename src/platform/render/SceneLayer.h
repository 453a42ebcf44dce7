#pragma once

#include <glm/glm.hpp>

#include "platform/render3d/SceneRenderer.h"

namespace engine {

class Engine;
class Renderer;

// The 3D scene as the frame's first layer: hooks a SceneRenderer into the renderer's scene drawer
// and draws the scene's 3D texts through the renderer's shared text cache. The window runner,
// the headless runner and the tests wire the scene the same way through this.
class SceneLayer {
public:
    // Draws `engine`'s scene into every frame of `renderer` until this layer goes.
    SceneLayer(Engine& engine, Renderer& renderer);
    ~SceneLayer();
    SceneLayer(const SceneLayer&) = delete;
    SceneLayer& operator=(const SceneLayer&) = delete;

    const SceneRenderer& sceneRenderer() const { return scene_; }

private:
    void DrawText(SDL_Renderer* sdl, const Text3DDraw& draw);

    Engine& engine_;
    Renderer& renderer_;
    SceneRenderer scene_;
};

// The pointer as the scene reads it, from canvas units (y down, as the UI gets it): screen size
// from the UI's output, pointer in bottom-left pixels, the primary button held or not.
void FeedScenePointer(Engine& engine, glm::vec2 canvasPoint, bool held);

}  // namespace engine
