#include "platform/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <unistd.h>
#endif

#include "platform/log/Log.h"
#include "platform/ui/UiSystem.h"

namespace engine {

namespace {
// Values outside 0..1 are clamped first, so 1.2 gives 255, and 0.5 becomes 127.5 and rounds to
// 128.
Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
// Fractions are kept: at scale 1.5 a width of 33 becomes 49.5 pixels.
SDL_FRect ToPixels(const UiRect& r, float s) {
    return {r.x * s, r.y * s, r.w * s, r.h * s};
}
}  // namespace

// The surface belongs to the new Renderer on success and is freed here when no SDL renderer can be
// made. Either failure logs an error and returns null.
std::unique_ptr<Renderer> Renderer::Headless(int width, int height, std::string fontPath) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        Log::Error(std::string("No frame surface: ") + SDL_GetError());
        return nullptr;
    }
    // SDL reads this hint when a texture is created, so it has to be set before the first one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    if (!r) {
        Log::Error(std::string("No software renderer: ") + SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<Renderer>(new Renderer(r, nullptr, surface, std::move(fontPath)));
}

namespace {
// Whether an OpenGL renderer's driver rasterises on the CPU (no GPU: Mesa's llvmpipe under Xvfb or
// a remote desktop). There every full-screen copy goes through an emulated pipeline.
bool GlRasterisesInSoftware(SDL_Renderer* r) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(r, &info) != 0 || !info.name ||
        std::string_view(info.name).rfind("opengl", 0) != 0)
        return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = get ? get(0x1F01) : nullptr;  // GL_RENDERER
    if (!name) return false;
    std::string_view n(reinterpret_cast<const char*>(name));
    for (std::string_view soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (n.find(soft) != std::string_view::npos) return true;
    return false;
}
// Whether an X11 Linux desktop has no GPU device at all, so that any OpenGL it offers is Mesa drawing
// on the CPU. Known without loading a GL driver: one loaded to ask stays mapped after its context
// is gone (about 50 MB of llvmpipe and LLVM). Elsewhere, and with a device, the driver is asked.
bool NoGpuDevice() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    const char* video = SDL_GetCurrentVideoDriver();
    // X11 has window pixels of its own for the software renderer (SDL 2's Wayland has none)
    if (!video || std::string_view(video) != "x11") return false;
    if (const char* soft = SDL_getenv("LIBGL_ALWAYS_SOFTWARE");
        soft && *soft && std::string_view(soft) != "0")
        return true;
    std::error_code ec;
    for (std::filesystem::directory_iterator it("/dev/dri", ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if ((name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) &&
            access(it->path().c_str(), R_OK | W_OK) == 0)
            return false;
    }
    // the vendor driver's own devices, for a GPU without a DRM node
    return access("/dev/nvidia0", R_OK | W_OK) != 0;
#else
    return false;
#endif
}
}  // namespace

std::unique_ptr<Renderer> Renderer::ForWindow(SDL_Window* window, std::string fontPath, bool vsync) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Without a GPU, SDL's own software renderer straight into the window's pixels costs a third of
    // the CPU and half the memory of an emulated GL (unless a driver was asked for by name).
    bool chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
    SDL_Renderer* r = nullptr;
    if (!chosen && NoGpuDevice()) {
        Log::Info("No GPU device; the window uses SDL's software renderer");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    } else {
        r = SDL_CreateRenderer(window, -1,
                               SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
        if (r && !chosen && GlRasterisesInSoftware(r)) {
            Log::Info("The GL driver draws in software; the window uses SDL's software renderer");
            SDL_DestroyRenderer(r);
            r = nullptr;
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        }
    }
    if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!r) {
        Log::Error(std::string("No renderer: ") + SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info{};
    bool software = false;
    if (SDL_GetRendererInfo(r, &info) == 0) {
        software = info.name && std::string_view(info.name) == "software";
        Log::Info(std::string("Window renderer: ") + (info.name ? info.name : "?") +
                  ((info.flags & SDL_RENDERER_ACCELERATED) ? " (accelerated)" : " (software)"));
    }
    auto made = std::unique_ptr<Renderer>(new Renderer(r, window, nullptr, std::move(fontPath)));
    made->softwareWindow_ = software;
    return made;
}

// Takes over the SDL renderer and the surface, which the destructor releases.
Renderer::Renderer(SDL_Renderer* renderer, SDL_Window* window, SDL_Surface* surface, std::string fontPath)
    : renderer_(renderer), window_(window), surface_(surface) {
    // SDL starts with blending off for fills, and a translucent FillRect would then overwrite what
    // is below it.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    text_ = std::make_unique<TextRenderer>(renderer_, std::move(fontPath));
}

// The order matters. Destroying an SDL renderer also frees its textures, so the text renderer and
// both texture maps must go first. The surface goes last because the software renderer draws into
// it.
Renderer::~Renderer() {
    text_.reset();
    for (auto& [sprite, tex] : textures_) SDL_DestroyTexture(tex);
    for (auto& [key, slice] : slices_)
        if (slice.texture) SDL_DestroyTexture(slice.texture);
    SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

// Gives 0, 0 when SDL cannot tell the size.
glm::ivec2 Renderer::outputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {w, h};
}

// The UI learns the output size before its scale is read, so that this frame's conversions match
// the size being drawn.
void Renderer::RenderFrame(UiSystem& ui) {
    glm::ivec2 size = outputSize();
    if (size != ui.screenSize()) ui.SetScreenSize(size.x, size.y);
    scale_ = ui.scale();
    // World-space canvases are drawn with the scene, so the layout comes first (once a frame).
    ui.EnsureLayout();
    // A clip left by the previous frame's UI would otherwise cut the scene.
    SDL_RenderSetClipRect(renderer_, nullptr);
    // a scene clears the frame to its own background: clearing it before would be a second fill
    bool covered = sceneDrawer_ && sceneDrawer_(renderer_, size.x, size.y);
    // The scene drawer works on the raw SDL renderer and may leave its own clip and blend mode, so
    // both are reset for the UI.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // Also reached when no scene drawer is set. The alpha of clear_ is not used, as the frame is
    // filled fully opaque.
    if (!covered) {
        SDL_SetRenderDrawColor(renderer_, Byte(clear_.r), Byte(clear_.g), Byte(clear_.b), 255);
        SDL_RenderClear(renderer_);
    }
    ui.DrawLaidOut(*this);
}

bool Renderer::RenderFrameIfChanged(UiSystem& ui) {
    glm::ivec2 size = outputSize();
    if (size != ui.screenSize()) ui.SetScreenSize(size.x, size.y);
    ui.EnsureLayout();
    look_.Clear();
    look_.Put(size);
    look_.Put(clear_);
    bool described = ui.AppendLook(look_);
    if (described && sceneLook_) described = sceneLook_(look_, size.x, size.y);
    if (described && lastValid_ && look_ == lastLook_) return false;
    afterLook_ = described && sceneLook_;
    RenderFrame(ui);
    afterLook_ = false;
    lastLook_.Swap(look_);
    lastValid_ = described;
    return true;
}

bool Renderer::AppendSceneLook(LookKey& key) {
    glm::ivec2 size = outputSize();
    return !sceneLook_ || sceneLook_(key, size.x, size.y);
}

bool Renderer::DrawScene(bool afterLook) {
    glm::ivec2 size = outputSize();
    SDL_RenderSetClipRect(renderer_, nullptr);
    afterLook_ = afterLook;
    bool covered = sceneDrawer_ && sceneDrawer_(renderer_, size.x, size.y);
    afterLook_ = false;
    SDL_RenderFlush(renderer_);
    return covered;
}

// There is one slot for the saved scale, so passes cannot be nested: a second call before
// EndOffscreen would overwrite the screen's scale with the first pass's.
void Renderer::BeginOffscreen(SDL_Texture* target, float unitScale) {
    screenScale_ = scale_;
    scale_ = unitScale;
    SDL_SetRenderTarget(renderer_, target);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// Goes back to the default target, not to one that was set before the pass, and leaves no clip, so
// a caller that had one must set it again.
void Renderer::EndOffscreen() {
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    scale_ = screenScale_;
}

void Renderer::Present() {
    SDL_RenderPresent(renderer_);
}

// Reads the current render target, so call it after RenderFrame and before Present: SDL does not
// promise what the back buffer holds once it was presented.
bool Renderer::SaveScreenshot(const std::filesystem::path& path) {
    glm::ivec2 size = outputSize();
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) return false;
    bool ok =
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
    if (ok) {
        std::error_code ec;
        // An error here is not reported by itself; if the folder is missing, writing the PNG fails
        // and that is logged.
        if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
        ok = IMG_SavePNG(shot, path.string().c_str()) == 0;
    }
    if (!ok) Log::Error("Screenshot " + path.string() + " could not be written: " + SDL_GetError());
    SDL_FreeSurface(shot);
    return ok;
}

void Renderer::SetClip(const UiRect* clip) {
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // The place is rounded down and the size up: at scale 1.5, x 5 and w 11 are 7.5 and 16.5
    // pixels and become 7 and 17.
    SDL_Rect r{static_cast<int>(std::floor(clip->x * scale_)), static_cast<int>(std::floor(clip->y * scale_)),
               static_cast<int>(std::ceil(clip->w * scale_)), static_cast<int>(std::ceil(clip->h * scale_))};
    // An empty clip has to stay a rectangle, because passing null would turn clipping off and show
    // everything.
    if (r.w <= 0 || r.h <= 0) r = {0, 0, 0, 0};
    SDL_RenderSetClipRect(renderer_, &r);
}

void Renderer::FillRect(const UiRect& rect, glm::vec4 color) {
    SDL_FRect r = ToPixels(rect, scale_);
    if (Byte(color.a) < 255 && BlendFillDirect(r, color)) return;
    SDL_SetRenderDrawColor(renderer_, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
    SDL_RenderFillRectF(renderer_, &r);
}

SDL_Surface* Renderer::DirectTarget() const {
    if (SDL_GetRenderTarget(renderer_)) return nullptr;
    if (surface_) return surface_;
    return softwareWindow_ ? SDL_GetWindowSurface(window_) : nullptr;
}

bool Renderer::BlendFillDirect(const SDL_FRect& rect, glm::vec4 color) {
    SDL_Surface* target = DirectTarget();
    // bytes in memory order B, G, R, A
    if (!target || SDL_MUSTLOCK(target) || SDL_BYTEORDER != SDL_LIL_ENDIAN) return false;
    Uint32 format = target->format->format;
    bool withAlpha = format == SDL_PIXELFORMAT_ARGB8888;
    if (!withAlpha && format != SDL_PIXELFORMAT_RGB888) return false;
    // the rectangle as the software renderer cuts it
    SDL_Rect r{static_cast<int>(rect.x), static_cast<int>(rect.y), std::max(static_cast<int>(rect.w), 1),
               std::max(static_cast<int>(rect.h), 1)};
    SDL_Rect bounds{0, 0, target->w, target->h};
    if (SDL_RenderIsClipEnabled(renderer_)) SDL_RenderGetClipRect(renderer_, &bounds);
    SDL_Rect surfaceRect{0, 0, target->w, target->h};
    SDL_Rect area;
    if (!SDL_IntersectRect(&bounds, &surfaceRect, &bounds) || !SDL_IntersectRect(&r, &bounds, &area))
        return true;
    SDL_RenderFlush(renderer_);  // what was drawn before lies under the fill
    // SDL's blended fill: the colour premultiplied, then each byte d = c + d * (255 - a) / 255
    // (x / 255 as (x + 1 + (x >> 8)) >> 8, exact below 65535, so it runs on 16-bit lanes); the
    // fourth byte of a surface without alpha is written as zero, as SDL does.
    const unsigned a = Byte(color.a), inva = 255 - a;
    const std::array<std::uint16_t, 4> mul{static_cast<std::uint16_t>(inva), static_cast<std::uint16_t>(inva),
                                           static_cast<std::uint16_t>(inva),
                                           static_cast<std::uint16_t>(withAlpha ? inva : 0)};
    const std::array<std::uint8_t, 4> add{static_cast<std::uint8_t>(Byte(color.b) * a / 255),
                                          static_cast<std::uint8_t>(Byte(color.g) * a / 255),
                                          static_cast<std::uint8_t>(Byte(color.r) * a / 255),
                                          static_cast<std::uint8_t>(withAlpha ? a : 0)};
    for (int y = area.y; y < area.y + area.h; ++y) {
        Uint8* p = static_cast<Uint8*>(target->pixels) + y * target->pitch + area.x * 4;
        const int n = area.w * 4;
        for (int i = 0; i < n; i += 4)
            for (int k = 0; k < 4; ++k) {
                auto x = static_cast<std::uint16_t>(p[i + k] * mul[static_cast<std::size_t>(k)]);
                p[i + k] = static_cast<Uint8>(((x + 1 + (x >> 8)) >> 8) + add[static_cast<std::size_t>(k)]);
            }
    }
    return true;
}

// The sprite's address is the key, so a sprite has to keep its address and its pixels for as long
// as this cache is used. A failure is stored as null too, so it is not tried again on every draw.
SDL_Texture* Renderer::Texture(const Sprite& sprite) {
    if (auto it = textures_.find(&sprite); it != textures_.end()) return it->second;
    SDL_Texture* tex = sprite.surface ? SDL_CreateTextureFromSurface(renderer_, sprite.surface) : nullptr;
    if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    if (tex && sprite.opaque) opaque_.insert(tex);
    textures_[&sprite] = tex;
    return tex;
}

// With an opaque texture at alpha 255, blending gives the same pixels as copying, only with more
// work. At 254 or less the background shows through and blending is needed.
void Renderer::SetBlend(SDL_Texture* texture, std::uint8_t alpha) {
    bool copy = alpha == 255 && opaque_.contains(texture);
    SDL_SetTextureBlendMode(texture, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

bool Renderer::SliceKey::operator<(const SliceKey& o) const {
    // std::less gives a total order even for pointers to unrelated objects, which the plain
    // operator does not promise and the map needs.
    if (sprite != o.sprite) return std::less<const Sprite*>{}(sprite, o.sprite);
    for (int i = 0; i < 4; ++i)
        if (border[i] != o.border[i]) return border[i] < o.border[i];
    return w != o.w ? w < o.w : h < o.h;
}

namespace {
// The pixel edges of a nine-slice's three columns (or rows) over `size` pixels, the outer two
// `first` and `last` long: whole pixels, so neighbouring slices meet exactly (SDL cuts a float
// rectangle's place and size separately, which left a pixel line between them).
std::array<int, 4> SliceEdges(int size, float first, float last) {
    int a = std::clamp(static_cast<int>(std::lround(first)), 0, size);
    // With size 100 and ends of 20.4 and 30.6 the edges are 0, 20, 69, 100. When the ends overlap,
    // the first wins: size 10 with 8 and 6 gives 0, 8, 8, 10 and an empty middle.
    int b = std::clamp(size - static_cast<int>(std::lround(last)), a, size);
    return {0, a, b, size};
}
}  // namespace

std::array<std::array<int, 4>, 2> Renderer::SliceDestEdges(glm::vec4 border, int w, int h) const {
    // borders shrink together when the rectangle is smaller than both of them
    float fw = static_cast<float>(w), fh = static_cast<float>(h);
    float kx = std::min(1.0f, fw / std::max((border.x + border.z) * scale_, 1e-3f));
    float ky = std::min(1.0f, fh / std::max((border.y + border.w) * scale_, 1e-3f));
    float k = std::min(kx, ky) * scale_;
    return {SliceEdges(w, border.x * k, border.z * k), SliceEdges(h, border.y * k, border.w * k)};
}

void Renderer::CopySlices(SDL_Texture* src, const Sprite& sprite, glm::vec4 border, int x, int y, int w,
                          int h) {
    auto sx = SliceEdges(sprite.width, border.x, border.z);
    auto sy = SliceEdges(sprite.height, border.y, border.w);
    auto [dx, dy] = SliceDestEdges(border, w, h);
    for (std::size_t j = 0; j < 3; ++j)
        for (std::size_t i = 0; i < 3; ++i) {
            SDL_Rect s{sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]};
            SDL_Rect d{x + dx[i], y + dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]};
            if (s.w > 0 && s.h > 0 && d.w > 0 && d.h > 0) SDL_RenderCopy(renderer_, src, &s, &d);
        }
}

void Renderer::ComposeSliced(Slice& slice, const Sprite& sprite, glm::vec4 border, int w, int h) {
    SDL_Texture* src = Texture(sprite);
    if (!src) return;
    SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!tex) return;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, tex);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    // the slices are copied as they are (no tint, no blending); the tint comes with each draw
    SDL_SetTextureBlendMode(src, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(src, 255, 255, 255);
    SDL_SetTextureAlphaMod(src, 255);
    CopySlices(src, sprite, border, 0, 0, w, h);
    SDL_SetTextureBlendMode(src, SDL_BLENDMODE_BLEND);
    // A panel is opaque in its middle: that part is copied, only its rim is blended. The middle
    // slice is the candidate; it counts only when every pixel of it is opaque.
    auto [dx, dy] = SliceDestEdges(border, w, h);
    SDL_Rect core{dx[1], dy[1], dx[2] - dx[1], dy[2] - dy[1]};
    if (!sprite.opaque && core.w > 0 && core.h > 0) {
        std::vector<Uint32> pixels(static_cast<std::size_t>(core.w) * static_cast<std::size_t>(core.h));
        bool opaque = SDL_RenderReadPixels(renderer_, &core, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                                           core.w * 4) == 0 &&
                      std::all_of(pixels.begin(), pixels.end(), [](Uint32 p) { return (p >> 24) == 0xFF; });
        if (opaque) {
            slice.coreX = core.x;
            slice.coreY = core.y;
            slice.coreW = core.w;
            slice.coreH = core.h;
        }
    }
    SDL_SetRenderTarget(renderer_, previous);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    if (sprite.opaque) opaque_.insert(tex);
    slice.texture = tex;
}

void Renderer::CopyComposed(const Slice& slice, int x, int y, int w, int h, std::uint8_t alpha) {
    SetBlend(slice.texture, alpha);
    if (alpha != 255 || slice.coreW <= 0 || opaque_.contains(slice.texture)) {
        SDL_Rect d{x, y, w, h};
        SDL_RenderCopy(renderer_, slice.texture, nullptr, &d);
        return;
    }
    // blending an opaque pixel gives the pixel itself: the middle is the same copied
    int cx0 = slice.coreX, cy0 = slice.coreY, cx1 = cx0 + slice.coreW, cy1 = cy0 + slice.coreH;
    const SDL_Rect rim[4] = {
        {0, 0, w, cy0}, {0, cy1, w, h - cy1}, {0, cy0, cx0, slice.coreH}, {cx1, cy0, w - cx1, slice.coreH}};
    for (const SDL_Rect& s : rim) {
        if (s.w <= 0 || s.h <= 0) continue;
        SDL_Rect d{x + s.x, y + s.y, s.w, s.h};
        SDL_RenderCopy(renderer_, slice.texture, &s, &d);
    }
    SDL_SetTextureBlendMode(slice.texture, SDL_BLENDMODE_NONE);
    SDL_Rect s{cx0, cy0, slice.coreW, slice.coreH};
    SDL_Rect d{x + cx0, y + cy0, slice.coreW, slice.coreH};
    SDL_RenderCopy(renderer_, slice.texture, &s, &d);
    SDL_SetTextureBlendMode(slice.texture, SDL_BLENDMODE_BLEND);
}

// Serves DrawSliced when no composed texture exists or none is worth making. The tint and blend
// set on the shared sprite texture carry over to the copies in CopySlices.
void Renderer::DrawSlicesDirect(const Sprite& sprite, glm::vec4 border, const UiRect& dst, glm::vec4 c) {
    SDL_Texture* tex = Texture(sprite);
    if (!tex) return;
    int w = static_cast<int>(std::lround(dst.w * scale_)), h = static_cast<int>(std::lround(dst.h * scale_));
    if (w <= 0 || h <= 0) return;
    SDL_SetTextureColorMod(tex, Byte(c.r), Byte(c.g), Byte(c.b));
    SDL_SetTextureAlphaMod(tex, Byte(c.a));
    SetBlend(tex, Byte(c.a));
    // the same pixels as the composed picture, placed where it would be
    CopySlices(tex, sprite, border, static_cast<int>(dst.x * scale_), static_cast<int>(dst.y * scale_), w, h);
}

void Renderer::ForgetComposedSlices() {
    for (auto& [k, slice] : slices_)
        if (slice.texture) {
            // SDL may give a later texture the same address, and a stale entry would make SetBlend
            // copy that one without blending.
            opaque_.erase(slice.texture);
            SDL_DestroyTexture(slice.texture);
        }
    // The use counts go as well, so a size is drawn directly once more before it is composed
    // again.
    slices_.clear();
}

void Renderer::DrawSliced(const Sprite& sprite, glm::vec4 border, const UiRect& dst, glm::vec4 color) {
    int w = static_cast<int>(std::lround(dst.w * scale_)), h = static_cast<int>(std::lround(dst.h * scale_));
    if (w <= 0 || h <= 0) return;
    bool plain = border == glm::vec4(0.0f);
    if (plain && w == sprite.width && h == sprite.height) {
        DrawSlicesDirect(sprite, border, dst, color);  // already one unscaled copy
        return;
    }
    SliceKey key{&sprite, border, w, h};
    auto it = slices_.find(key);
    if (it == slices_.end()) {
        // pictures come in a handful of sizes; a screen that keeps making new ones starts over
        if (slices_.size() >= kMaxSlices) ForgetComposedSlices();
        it = slices_.emplace(key, Slice{}).first;
    }
    Slice& slice = it->second;
    // a size seen once (a scale animation passing through) is drawn directly
    if (!slice.texture && ++slice.uses >= 2) ComposeSliced(slice, sprite, border, w, h);
    if (slice.texture) {
        // placed where SDL's software renderer puts a float rectangle (cut, not rounded)
        SDL_SetTextureColorMod(slice.texture, Byte(color.r), Byte(color.g), Byte(color.b));
        SDL_SetTextureAlphaMod(slice.texture, Byte(color.a));
        CopyComposed(slice, static_cast<int>(dst.x * scale_), static_cast<int>(dst.y * scale_), w, h,
                     Byte(color.a));
    } else {
        DrawSlicesDirect(sprite, border, dst, color);
    }
}

// Null textures and empty rectangles are ignored.
void Renderer::DrawTexture(SDL_Texture* texture, const UiRect& src, const UiRect& dst, glm::vec4 color,
                           float angle) {
    if (!texture || dst.w <= 0 || dst.h <= 0 || src.w <= 0 || src.h <= 0) return;
    SDL_SetTextureColorMod(texture, Byte(color.r), Byte(color.g), Byte(color.b));
    SDL_SetTextureAlphaMod(texture, Byte(color.a));
    SetBlend(texture, Byte(color.a));
    // The source origin is cut and its size rounded: x 10.6 and w 20.4 select 20 texture pixels
    // starting at 10.
    SDL_Rect s{static_cast<int>(src.x), static_cast<int>(src.y), static_cast<int>(std::lround(src.w)),
               static_cast<int>(std::lround(src.h))};
    SDL_FRect d = ToPixels(dst, scale_);
    if (angle != 0) {
        // The null centre makes SDL rotate about the middle of the target rectangle.
        SDL_RenderCopyExF(renderer_, texture, &s, &d, angle, nullptr, SDL_FLIP_NONE);
    } else {
        SDL_RenderCopyF(renderer_, texture, &s, &d);
    }
}

// scale_ plays no part here. Rounding the corner to whole pixels keeps a texture drawn at its own
// size sharp, since it is not resampled.
void Renderer::DrawTexturePixels(SDL_Texture* texture, int w, int h, glm::vec2 topLeftPx, glm::vec4 color) {
    if (!texture) return;
    SDL_SetTextureColorMod(texture, Byte(color.r), Byte(color.g), Byte(color.b));
    SDL_SetTextureAlphaMod(texture, Byte(color.a));
    SetBlend(texture, Byte(color.a));
    SDL_Rect d{static_cast<int>(std::lround(topLeftPx.x)), static_cast<int>(std::lround(topLeftPx.y)), w, h};
    SDL_RenderCopy(renderer_, texture, nullptr, &d);
}

// The fan is not closed by itself: a full circle has to repeat its first rim point at the end.
// Fewer than two rim points, or lists of different length, draw nothing.
void Renderer::DrawFan(SDL_Texture* texture, glm::vec2 center, glm::vec2 centerUv,
                       const std::vector<glm::vec2>& rim, const std::vector<glm::vec2>& rimUv,
                       glm::vec4 color) {
    if (rim.size() < 2 || rim.size() != rimUv.size()) return;
    // The tint travels in the vertices because SDL_RenderGeometry ignores a texture's colour and
    // alpha modulation.
    SDL_Color c{Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
    std::vector<SDL_Vertex> v;
    v.reserve((rim.size() - 1) * 3);
    auto vert = [&](glm::vec2 p, glm::vec2 uv) {
        return SDL_Vertex{{p.x * scale_, p.y * scale_}, c, {uv.x, uv.y}};
    };
    // Each pair of neighbouring rim points makes a triangle with the centre, so 5 points give 4
    // triangles and 12 vertices.
    for (std::size_t i = 0; i + 1 < rim.size(); ++i) {
        v.push_back(vert(center, centerUv));
        v.push_back(vert(rim[i], rimUv[i]));
        v.push_back(vert(rim[i + 1], rimUv[i + 1]));
    }
    // With no index list, SDL takes each three vertices in order as one triangle.
    SDL_RenderGeometry(renderer_, texture, v.data(), static_cast<int>(v.size()), nullptr, 0);
}

}  // namespace engine
