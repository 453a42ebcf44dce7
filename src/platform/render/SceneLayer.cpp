/*
 * Connects the 3D scene to the renderer through two hooks: a look, which describes what would be
 * drawn, and a drawer, which draws it. Both start in PrepareScene, and a drawing that directly
 * follows a look reuses what that look gathered. World-space canvases are first painted into
 * cached textures by PaintPanels; while the scene is submitted, DrawPanel and DrawText put those
 * pictures, sprites and texts on screen as textured quads. The frame counter ties the two halves
 * together: a panel picture is shown only in the frame that stamped it, and pictures without a
 * current stamp are destroyed.
 */
#include "platform/render/SceneLayer.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/render3d/Camera.h"
#include "platform/render3d/SpriteRenderer.h"
#include "platform/render3d/Text3D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"

namespace engine {

namespace {

// Texts are rendered at whole pixel sizes in steps, so a gliding camera reuses a few cached
// textures instead of rendering a new one every frame.
int QuantizedPixelSize(float pixels) {
    int px = static_cast<int>(std::lround(pixels));
    // Above 24 the size goes to the nearest multiple of 4, halves upward: 25 gives 24, 26 gives
    // 28, 29 gives 28 and 30 gives 32. Smaller sizes keep single-pixel steps, where a step of 4
    // would be a large relative change.
    if (px > 24) px = (px + 2) / 4 * 4;
    return std::clamp(px, 6, 256);
}

// Copies the UI's screen size to the input, at least 1 x 1, so an empty output never leaves a zero
// dimension there.
void SyncScreen(Engine& engine) {
    glm::ivec2 screen = engine.ui().screenSize();
    engine.input().screenWidth = std::max(1, screen.x);
    engine.input().screenHeight = std::max(1, screen.y);
}

}  // namespace

// The hooks given to the renderer capture `this`, so the layer must stay at one address while they
// are installed, and the renderer must outlive it: the destructor calls back into the renderer to
// remove them.
SceneLayer::SceneLayer(Engine& engine, Renderer& renderer) : engine_(engine), renderer_(renderer) {
    scene_.SetTextDrawer([this](SDL_Renderer* sdl, const Text3DDraw& d) { DrawText(sdl, d); });
    scene_.SetDirectTarget(renderer_.surface());
    scene_.SetPanelDrawer([this](SDL_Renderer* sdl, const PanelDraw& d) { DrawPanel(sdl, d); });
    renderer_.SetSceneDrawer([this](SDL_Renderer* sdl, int w, int h) {
        // The look taken just before gathered this very frame.
        bool ready = prepared_ && renderer_.drawingAfterLook();
        // Cleared on every drawing, so one look serves at most one drawing; a second drawing
        // gathers the scene again.
        prepared_ = false;
        // Without a camera (start-up, menus) the renderer clears to its own colour.
        if (!ready && !PrepareScene(w, h)) return false;
        // Panels come before Submit because painting them redirects drawing to other textures, and
        // DrawPanel accepts only pictures stamped with the current frame.
        PaintPanels(sdl);
        scene_.Submit(sdl);  // clears to the camera's background first
        return true;
    });
    renderer_.SetSceneLook([this](LookKey& key, int w, int h) {
        prepared_ = PrepareScene(w, h);
        // Whether there is a camera is part of the look, so gaining or losing one counts as a
        // change even though nothing else is appended without it.
        key.Put(prepared_);
        if (prepared_) scene_.AppendLook(key);
        return true;
    });
}

// Returns false without a main camera; the screen size and the waiting poses have been applied by
// then all the same.
bool SceneLayer::PrepareScene(int width, int height) {
    SyncScreen(engine_);
    engine_.poses().Apply();  // what waited for a picture
    if (!Camera::FindMain(engine_.scene())) return false;
    scene_.Prepare(engine_.scene(), width, height);
    return true;
}

SceneLayer::~SceneLayer() {
    renderer_.SetSceneDrawer({});
    renderer_.SetSceneLook({});
    for (auto& [source, picture] : pictures_)
        if (picture.texture) SDL_DestroyTexture(picture.texture);
}

// Keeps the textures but marks their contents stale, so the next PaintPanels repaints each one
// still in view, even when its look is unchanged.
void SceneLayer::ForgetPanelPictures() {
    for (auto& [source, picture] : pictures_) picture.drawn = false;
}

void SceneLayer::PaintPanels(SDL_Renderer* sdl) {
    constexpr int kMaxSide = 2048;
    ++frame_;
    for (const PanelDraw& d : scene_.panels()) {
        const auto* canvas = dynamic_cast<const Canvas*>(d.source);
        if (!canvas || d.size.x <= 0 || d.size.y <= 0) continue;
        const glm::vec2 corners[4] = {{0, 0}, {d.size.x, 0}, {0, d.size.y}, d.size};
        bool visible = true;
        // All four corners must be visible; one that is not skips the panel for this frame, and
        // its picture is then released below.
        for (glm::vec2 c : corners) visible = visible && d.Visible(c);
        if (!visible) continue;
        glm::vec2 s[4];
        for (int i = 0; i < 4; ++i) s[i] = d.ToScreen(corners[i]);
        // About as many picture pixels as the panel covers on screen, in steps of a quarter octave,
        // so a scrolling camera does not render new text sizes every frame.
        float across = std::max(glm::length(s[1] - s[0]), glm::length(s[3] - s[2])) / d.size.x;
        float down = std::max(glm::length(s[2] - s[0]), glm::length(s[3] - s[1])) / d.size.y;
        float scale = std::max(across, down);
        if (!std::isfinite(scale) || scale <= 0) continue;
        // For example, 1.5 has log2 0.585, which rounds to 0.5 and gives 1.414; scales from about
        // 1.30 to 1.54 share that step.
        scale = std::exp2(std::round(std::log2(scale) * 4.0f) / 4.0f);
        // Caps the longer side at 2048 pixels: a panel 4000 units wide gets at most scale 0.512.
        scale = std::min(scale, static_cast<float>(kMaxSide) / std::max(d.size.x, d.size.y));
        int w = std::max(1, static_cast<int>(std::ceil(d.size.x * scale)));
        int h = std::max(1, static_cast<int>(std::ceil(d.size.y * scale)));
        PanelPicture& p = pictures_[d.source];
        if (!p.texture || p.width != w || p.height != h) {
            if (p.texture) SDL_DestroyTexture(p.texture);
            // A new texture has no defined contents, so an equal look must not let it pass as
            // painted.
            p.drawn = false;
            p.texture = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
            if (p.texture) SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
            p.width = w;
            p.height = h;
        }
        p.unitScale = scale;
        // Stamped before the texture check, so a failed creation keeps its entry and is tried
        // again next frame.
        p.frame = frame_;
        if (!p.texture) continue;
        // The picture is a function of its size and of what the canvas would draw: redrawn only
        // when that changed (text, tint, sprite, fill, place, alpha, activity of any element).
        scratch_.Clear();
        scratch_.Put(w);
        scratch_.Put(h);
        // Scale and panel size are compared as well as w and h, because rounding up can give
        // different values the same pixel size.
        scratch_.Put(scale);
        scratch_.Put(d.size);
        bool described = engine_.ui().AppendCanvasLook(*canvas, scratch_);
        if (described && p.drawn && scratch_ == p.look) continue;
        renderer_.BeginOffscreen(p.texture, scale);
        engine_.ui().DrawCanvas(renderer_, *canvas);
        renderer_.EndOffscreen();
        ++panelsPainted_;
        // A canvas that cannot describe itself is never marked as drawn, so it is repainted every
        // frame and its stored look is not consulted.
        p.drawn = described;
        if (described) p.look.Swap(scratch_);
    }
    // Panels out of view give their pictures back.
    std::erase_if(pictures_, [this](auto& entry) {
        if (entry.second.frame == frame_) return false;
        if (entry.second.texture) SDL_DestroyTexture(entry.second.texture);
        return true;
    });
}

// Draws the sprite's texture straight onto the panel's quad, with no intermediate picture. Nothing
// is drawn when the sprite has no texture or any corner is not visible.
void SceneLayer::DrawSprite(SDL_Renderer* sdl, const PanelDraw& d, const SpriteRenderer& sprite) {
    SDL_Texture* texture = sprite.sprite() ? renderer_.Texture(*sprite.sprite()) : nullptr;
    if (!texture) return;
    glm::vec4 c = glm::clamp(sprite.color(), glm::vec4(0.0f), glm::vec4(1.0f)) * 255.0f;
    SDL_Color color{static_cast<Uint8>(std::lround(c.r)), static_cast<Uint8>(std::lround(c.g)),
                    static_cast<Uint8>(std::lround(c.b)), static_cast<Uint8>(std::lround(c.a))};
    std::array<SDL_Vertex, 4> v{};
    const glm::vec2 corners[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (std::size_t i = 0; i < v.size(); ++i) {
        glm::vec2 local = corners[i] * d.size;
        if (!d.Visible(local)) return;
        glm::vec2 px = d.ToScreen(local);
        v[i] = {{px.x, px.y}, color, {corners[i].x, corners[i].y}};
    }
    const int idx[6] = {0, 1, 3, 0, 3, 2};
    // Blend mode is state of the texture, which UI drawing shares and may have switched to plain
    // copying for opaque sprites, so it is set before each draw.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(sdl, texture, v.data(), static_cast<int>(v.size()), idx, 6);
}

// Sprites are drawn directly; any other source needs a picture painted by PaintPanels in this
// frame, otherwise nothing appears.
void SceneLayer::DrawPanel(SDL_Renderer* sdl, const PanelDraw& d) {
    if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(d.source)) {
        DrawSprite(sdl, d, *sprite);
        return;
    }
    auto it = pictures_.find(d.source);
    if (it == pictures_.end() || !it->second.texture || it->second.frame != frame_) return;
    const PanelPicture& p = it->second;
    // One quad: the software rasteriser leaves seams between the cells of a finer grid on
    // translucent pictures, and panels face the camera closely enough for an affine mapping.
    constexpr int kCells = 1;
    // The picture was rounded up to whole pixels, so the panel may end inside the last column or
    // row. At scale 1.414 a 300 unit width covers 424.3 of 425 pixels, so u stops near 0.998
    // instead of stretching in the unused edge.
    glm::vec2 uvMax(d.size.x * p.unitScale / static_cast<float>(p.width),
                    d.size.y * p.unitScale / static_cast<float>(p.height));
    std::array<SDL_Vertex, (kCells + 1) * (kCells + 1)> v{};
    for (int j = 0; j <= kCells; ++j)
        for (int i = 0; i <= kCells; ++i) {
            glm::vec2 f(static_cast<float>(i) / kCells, static_cast<float>(j) / kCells);
            glm::vec2 local = f * d.size;
            if (!d.Visible(local)) return;
            glm::vec2 px = d.ToScreen(local);
            auto& vx = v[static_cast<std::size_t>(j * (kCells + 1) + i)];
            vx.position = {px.x, px.y};
            // White leaves the picture unchanged, as the canvas's tints are already painted into
            // it.
            vx.color = {255, 255, 255, 255};
            vx.tex_coord = {f.x * uvMax.x, f.y * uvMax.y};
        }
    std::array<int, kCells * kCells * 6> idx{};
    std::size_t n = 0;
    for (int j = 0; j < kCells; ++j)
        for (int i = 0; i < kCells; ++i) {
            // a and b are the cell's upper corners, c and e the lower ones; the two triangles
            // share the diagonal from a to e.
            int a = j * (kCells + 1) + i, b = a + 1, c = a + kCells + 1, e = c + 1;
            for (int k : {a, b, e, a, e, c}) idx[n++] = k;
        }
    SDL_RenderGeometry(sdl, p.texture, v.data(), static_cast<int>(v.size()), idx.data(),
                       static_cast<int>(idx.size()));
}

void SceneLayer::DrawText(SDL_Renderer* sdl, const Text3DDraw& d) {
    const Text3D& text = *d.text;
    if (!d.Visible({0, 0})) return;
    // One line's height on screen decides the pixel size the text is rendered at.
    float linePx = glm::length(d.ToScreen({0, text.fontSize}) - d.ToScreen({0, 0}));
    // Lines under 3 pixels tall are not drawn. The finite check also keeps an unusable projection
    // away from the integer rounding.
    if (!std::isfinite(linePx) || linePx < 3.0f) return;
    int size = QuantizedPixelSize(linePx);
    TextAlign align = text.alignment == Text3D::Alignment::Left    ? TextAlign::Left
                      : text.alignment == Text3D::Alignment::Right ? TextAlign::Right
                                                                   : TextAlign::Center;
    TextRenderer& cache = renderer_.text();
    const TextRenderer::Rendered* r = cache.Render(text.text(), size, true, 0, align);
    // An empty result, or one without a texture, draws nothing.
    if (!r || !r->texture) return;
    // Texture pixels to local units: a line of the font is fontSize tall.
    float unit = text.fontSize / static_cast<float>(std::max(1, cache.LineHeight(size)));
    float w = static_cast<float>(r->width) * unit;
    float h = static_cast<float>(r->height) * unit;
    // The text's origin is its left edge, right edge or middle, according to alignment; vertically
    // the block is always centred on it.
    float left = text.alignment == Text3D::Alignment::Left    ? 0.0f
                 : text.alignment == Text3D::Alignment::Right ? -w
                                                              : -w * 0.5f;
    const std::array<glm::vec2, 4> local = {glm::vec2{left, h * 0.5f}, glm::vec2{left + w, h * 0.5f},
                                            glm::vec2{left + w, -h * 0.5f}, glm::vec2{left, -h * 0.5f}};
    const std::array<glm::vec2, 4> uv = {glm::vec2{0, 0}, glm::vec2{1, 0}, glm::vec2{1, 1}, glm::vec2{0, 1}};
    glm::vec4 c = glm::clamp(text.color(), glm::vec4(0.0f), glm::vec4(1.0f));
    SDL_Color color{static_cast<Uint8>(c.r * 255 + 0.5f), static_cast<Uint8>(c.g * 255 + 0.5f),
                    static_cast<Uint8>(c.b * 255 + 0.5f), static_cast<Uint8>(c.a * 255 + 0.5f)};
    std::array<SDL_Vertex, 4> v{};
    for (std::size_t i = 0; i < 4; ++i) {
        if (!d.Visible(local[i])) return;
        glm::vec2 p = d.ToScreen(local[i]);
        v[i].position = {p.x, p.y};
        v[i].color = color;
        v[i].tex_coord = {uv[i].x, uv[i].y};
    }
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_SetTextureBlendMode(r->texture, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(sdl, r->texture, v.data(), 4, indices, 6);
}

// Takes the pointer in canvas units and passes it on in pixels: (100, 50) at UI scale 2 becomes
// (200, 100). The screen size is synced first, so the input holds the current size when the
// position arrives.
void FeedScenePointer(Engine& engine, glm::vec2 canvasPoint, bool held) {
    SyncScreen(engine);
    glm::vec2 px = canvasPoint * engine.ui().scale();
    engine.input().SetPointerFromWindow(px.x, px.y);
    engine.input().primaryHeld = held;
}

}  // namespace engine
