#pragma once

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/render/TextRenderer.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiRect.h"

struct SDL_FRect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

struct Sprite;
class UiSystem;

// Draws a frame through SDL_Renderer: the clear colour, the 3D scene (through the scene drawer
// hook), then the UI canvases. Accelerated in a window; in headless runs and tests a software
// renderer on a surface, so frames and screenshots need no display.
class Renderer {
public:
    // Returns whether it covered every pixel (then the frame is not cleared first); false when it
    // drew nothing.
    using SceneDrawer = std::function<bool(SDL_Renderer*, int width, int height)>;

    // Software rendering into a width x height surface.
    static std::unique_ptr<Renderer> Headless(int width, int height, std::string fontPath);
    // The window's renderer (accelerated when possible); `vsync` paces presents to the display.
    static std::unique_ptr<Renderer> ForWindow(SDL_Window* window, std::string fontPath, bool vsync = true);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    SDL_Renderer* sdl() const { return renderer_; }
    // The headless picture the software renderer draws into; nothing in a window.
    SDL_Surface* surface() const { return surface_; }
    // The window drawn into; nothing when headless.
    SDL_Window* window() const { return window_; }
    glm::ivec2 outputSize() const;
    void SetClearColor(glm::vec4 color) { clear_ = color; }
    // Draws the 3D scene before the UI layers.
    void SetSceneDrawer(SceneDrawer drawer) { sceneDrawer_ = std::move(drawer); }
    // Appends what the scene drawer would draw now (it may prepare its drawing for the frame that
    // follows); false when it cannot say.
    using SceneLook = std::function<bool(LookKey&, int width, int height)>;
    void SetSceneLook(SceneLook look) { sceneLook_ = std::move(look); }
    // Whether the frame being drawn follows the scene look taken just before it.
    bool drawingAfterLook() const { return afterLook_; }
    // The scene hooks alone, into this renderer's own target (a software picture that another
    // renderer shows): the look, and the drawing (after that look when `afterLook`), flushed.
    // False when the scene drew nothing (no camera).
    bool AppendSceneLook(LookKey& key);
    bool DrawScene(bool afterLook);

    // Clear, scene, UI (the UI is told the output size first). Does not present.
    void RenderFrame(UiSystem& ui);
    // RenderFrame only when the frame would differ from the last one this drew (everything a
    // frame's pixels follow from is compared exactly: the output size, every UI item and its look,
    // every scene vertex, text and panel). False, and nothing drawn, when it is the same.
    bool RenderFrameIfChanged(UiSystem& ui);
    // The next RenderFrameIfChanged draws whatever it finds (a window uncovered, lost targets).
    void ForgetLastFrame() { lastValid_ = false; }
    void Present();
    // A PNG of what was last drawn. False (and an error line) when it could not be written.
    bool SaveScreenshot(const std::filesystem::path& path);

    TextRenderer& text() { return *text_; }
    static constexpr std::size_t kMaxSlices = 256;

    // Drawing helpers for UI graphics; rectangles in canvas units, converted with the UI scale.
    float unitScale() const { return scale_; }
    // Until EndOffscreen, draws into `target` (a render-target texture, cleared to transparent)
    // at `unitScale` pixels per canvas unit: how world-space canvases get their pictures.
    void BeginOffscreen(SDL_Texture* target, float unitScale);
    void EndOffscreen();
    void SetClip(const UiRect* clip);
    void FillRect(const UiRect& rect, glm::vec4 color);
    SDL_Texture* Texture(const Sprite& sprite);
    // Part of a texture (source in texture pixels) into a canvas rectangle, tinted, rotated about
    // its centre by `angle` degrees.
    void DrawTexture(SDL_Texture* texture, const UiRect& src, const UiRect& dst, glm::vec4 color,
                     float angle = 0);
    // A nine-slice of the sprite (borders in sprite pixels, shrunk together when they do not fit;
    // no border: the sprite scaled) filling a canvas rectangle, tinted. From its second frame at a
    // pixel size the slices come from one texture composed for that sprite, border and size, so a
    // steady panel or icon costs one unscaled copy.
    void DrawSliced(const Sprite& sprite, glm::vec4 border, const UiRect& dst, glm::vec4 color);
    // Drops the composed nine-slice pictures (a renderer that lost its render targets).
    void ForgetComposedSlices();
    // Texture pixels straight to screen pixels (text is rendered at the screen's size).
    void DrawTexturePixels(SDL_Texture* texture, int w, int h, glm::vec2 topLeftPx, glm::vec4 color);
    // A triangle fan around `center` through `rim` (canvas units) with texture coordinates
    // (0..1), for radial fills.
    void DrawFan(SDL_Texture* texture, glm::vec2 center, glm::vec2 centerUv,
                 const std::vector<glm::vec2>& rim, const std::vector<glm::vec2>& rimUv, glm::vec4 color);

private:
    struct SliceKey {
        const Sprite* sprite;
        glm::vec4 border;
        int w, h;
        bool operator<(const SliceKey& o) const;
    };
    Renderer(SDL_Renderer* renderer, SDL_Window* window, SDL_Surface* surface, std::string fontPath);
    struct Slice {
        SDL_Texture* texture = nullptr;
        int uses = 0;
        // the opaque middle of the composed picture (texture pixels), copied without blending
        int coreX = 0, coreY = 0, coreW = 0, coreH = 0;
    };
    // Composes the picture into `slice` (and finds its opaque middle).
    void ComposeSliced(Slice& slice, const Sprite& sprite, glm::vec4 border, int w, int h);
    // The composed picture at x, y of the target, its opaque middle copied and its rim blended.
    void CopyComposed(const Slice& slice, int x, int y, int w, int h, std::uint8_t alpha);
    // The surface this renderer draws into right now when its pixels may be written directly
    // (software drawing, no offscreen target); nothing otherwise.
    SDL_Surface* DirectTarget() const;
    // A blended fill written straight into the direct target with the software renderer's own
    // arithmetic (the same pixels, several times faster: a dialog's dim covers the screen).
    bool BlendFillDirect(const SDL_FRect& rect, glm::vec4 color);
    // The pixel edges of the three columns and three rows a w x h nine-slice is cut into.
    std::array<std::array<int, 4>, 2> SliceDestEdges(glm::vec4 border, int w, int h) const;
    // The nine slices of `src` into the w x h pixels at x, y of the current target.
    void CopySlices(SDL_Texture* src, const Sprite& sprite, glm::vec4 border, int x, int y, int w, int h);
    void DrawSlicesDirect(const Sprite& sprite, glm::vec4 border, const UiRect& dst, glm::vec4 color);
    // Opaque textures are copied without blending while they are drawn at full alpha.
    void SetBlend(SDL_Texture* texture, std::uint8_t alpha);

    SDL_Renderer* renderer_;
    SDL_Window* window_;
    SDL_Surface* surface_;         // headless target, owned
    bool softwareWindow_ = false;  // SDL's software renderer drawing into the window's surface
    std::unique_ptr<TextRenderer> text_;
    std::unordered_map<const Sprite*, SDL_Texture*> textures_;
    std::map<SliceKey, Slice> slices_;
    std::unordered_set<const SDL_Texture*> opaque_;
    glm::vec4 clear_{0x8C / 255.0f, 0xC8 / 255.0f, 0x6E / 255.0f, 1.0f};
    SceneDrawer sceneDrawer_;
    SceneLook sceneLook_;
    LookKey look_, lastLook_;
    bool lastValid_ = false;
    bool afterLook_ = false;
    float scale_ = 1.0f;
    float screenScale_ = 1.0f;  // scale_ outside an offscreen pass
};

}  // namespace engine
