#pragma once

#include <memory>
#include <string>

struct SDL_Texture;

namespace engine {

class Engine;
class Renderer;
class SceneLayer;

// The 3D scene in a window drawn as headless runs draw it: filled in software into a picture of
// the window's size (opaque triangles span by span, with its own panel pictures and texts), which
// goes up as one streaming texture under the UI. The window renderer's generic geometry path
// costs several times as much a frame.
class WindowSceneLayer {
public:
    WindowSceneLayer(Engine& engine, Renderer& window, std::string fontPath);
    ~WindowSceneLayer();
    WindowSceneLayer(const WindowSceneLayer&) = delete;
    WindowSceneLayer& operator=(const WindowSceneLayer&) = delete;

    // The window's renderer lost its textures: the picture's texture is made again.
    void ForgetTextures();

private:
    // The software picture and its texture at the window's pixel size; false when they cannot be made.
    bool Ensure(int width, int height);

    Engine& engine_;
    Renderer& window_;
    std::string font_;
    std::unique_ptr<Renderer> soft_;
    std::unique_ptr<SceneLayer> layer_;
    SDL_Texture* texture_ = nullptr;
    int width_ = 0, height_ = 0;
};

}  // namespace engine
