#include "platform/render/SceneLayer.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/render3d/Camera.h"
#include "platform/render3d/Text3D.h"

namespace engine {

namespace {

// Texts are rendered at whole pixel sizes in steps, so a gliding camera reuses a few cached
// textures instead of rendering a new one every frame.
int QuantizedPixelSize(float pixels) {
    int px = static_cast<int>(std::lround(pixels));
    if (px > 24) px = (px + 2) / 4 * 4;
    return std::clamp(px, 6, 256);
}

void SyncScreen(Engine& engine) {
    glm::ivec2 screen = engine.ui().screenSize();
    engine.input().screenWidth = std::max(1, screen.x);
    engine.input().screenHeight = std::max(1, screen.y);
}

}  // namespace

SceneLayer::SceneLayer(Engine& engine, Renderer& renderer) : engine_(engine), renderer_(renderer) {
    scene_.SetTextDrawer([this](SDL_Renderer* sdl, const Text3DDraw& d) { DrawText(sdl, d); });
    scene_.SetDirectTarget(renderer_.surface());
    renderer_.SetSceneDrawer([this](SDL_Renderer* sdl, int w, int h) {
        SyncScreen(engine_);
        // Without a camera (start-up, menus) the renderer's own clear colour stays.
        if (!Camera::FindMain(engine_.scene())) return;
        scene_.Draw(engine_.scene(), sdl, w, h);
    });
}

SceneLayer::~SceneLayer() {
    renderer_.SetSceneDrawer({});
}

void SceneLayer::DrawText(SDL_Renderer* sdl, const Text3DDraw& d) {
    const Text3D& text = *d.text;
    if (!d.Visible({0, 0})) return;
    // One line's height on screen decides the pixel size the text is rendered at.
    float linePx = glm::length(d.ToScreen({0, text.fontSize}) - d.ToScreen({0, 0}));
    if (!std::isfinite(linePx) || linePx < 3.0f) return;
    int size = QuantizedPixelSize(linePx);
    TextAlign align = text.alignment == Text3D::Alignment::Left    ? TextAlign::Left
                      : text.alignment == Text3D::Alignment::Right ? TextAlign::Right
                                                                   : TextAlign::Center;
    TextRenderer& cache = renderer_.text();
    const TextRenderer::Rendered* r = cache.Render(text.text(), size, true, 0, align);
    if (!r || !r->texture) return;
    // Texture pixels to local units: a line of the font is fontSize tall.
    float unit = text.fontSize / static_cast<float>(std::max(1, cache.LineHeight(size)));
    float w = static_cast<float>(r->width) * unit;
    float h = static_cast<float>(r->height) * unit;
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

void FeedScenePointer(Engine& engine, glm::vec2 canvasPoint, bool held) {
    SyncScreen(engine);
    glm::vec2 px = canvasPoint * engine.ui().scale();
    engine.input().SetPointerFromWindow(px.x, px.y);
    engine.input().primaryHeld = held;
}

}  // namespace engine
