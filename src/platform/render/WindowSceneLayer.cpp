/*
 * Draws the scene with a software renderer at the window's size and copies the picture into the
 * window as one texture. The look and drawer hooks both call Ensure first, which builds the
 * renderer, its SceneLayer and the texture on first use and again after a size change.
 */
#include "platform/render/WindowSceneLayer.h"

#include <SDL.h>

#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneLayer.h"

namespace engine {

WindowSceneLayer::WindowSceneLayer(Engine& engine, Renderer& window, std::string fontPath)
    : engine_(engine), window_(window), font_(std::move(fontPath)) {
    window_.SetSceneLook([this](LookKey& key, int w, int h) {
        if (!Ensure(w, h)) return false;
        return soft_->AppendSceneLook(key);
    });
    window_.SetSceneDrawer([this](SDL_Renderer* sdl, int w, int h) {
        if (!Ensure(w, h) || !soft_->DrawScene(window_.drawingAfterLook())) return false;
        SDL_Surface* picture = soft_->surface();
        SDL_UpdateTexture(texture_, nullptr, picture->pixels, picture->pitch);
        SDL_RenderCopy(sdl, texture_, nullptr, nullptr);
        return true;
    });
}

WindowSceneLayer::~WindowSceneLayer() {
    // The hooks capture `this`, so they are cleared first; layer_ refers to the renderer in soft_
    // and goes before it.
    window_.SetSceneDrawer({});
    window_.SetSceneLook({});
    layer_.reset();
    soft_.reset();
    if (texture_) SDL_DestroyTexture(texture_);
}

void WindowSceneLayer::ForgetTextures() {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
}

bool WindowSceneLayer::Ensure(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    if (!soft_ || width != width_ || height != height_) {
        // The same order holds here. The texture is dropped too, as its size no longer fits, and
        // is made again below.
        layer_.reset();
        soft_ = Renderer::Headless(width, height, font_);
        if (!soft_) return false;
        layer_ = std::make_unique<SceneLayer>(engine_, *soft_);
        ForgetTextures();
        width_ = width;
        height_ = height;
    }
    if (!texture_) {
        texture_ = SDL_CreateTexture(window_.sdl(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                     width, height);
        if (!texture_) {
            Log::Error(std::string("No scene texture: ") + SDL_GetError());
            return false;
        }
        // The picture replaces what lies beneath it, whatever its alpha.
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    }
    return true;
}

}  // namespace engine
