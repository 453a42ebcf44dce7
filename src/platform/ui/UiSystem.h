#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiRect.h"

struct SDL_Surface;

namespace engine {

class Camera;
class Canvas;
class GameObject;
class Renderer;
class Resources;

// A sprite image as loaded from its file, once.
struct Sprite {
    std::string key;
    SDL_Surface* surface = nullptr;
    int width = 0;
    int height = 0;
    bool opaque = false;  // every pixel fully opaque: drawn without blending
};

// Sprites by group and name from "Atlas/<group>/<name>.svg" (or .png), each loaded once.
class SpriteStore {
public:
    explicit SpriteStore(Resources& resources) : resources_(resources) {}
    ~SpriteStore();
    SpriteStore(const SpriteStore&) = delete;
    SpriteStore& operator=(const SpriteStore&) = delete;

    // Nothing (and one error line per missing sprite) when the file is missing or unreadable.
    const Sprite* Get(std::string_view group, std::string_view name);
    // Whether Get would find a file for the sprite, without decoding it (a headless run sets
    // sprites it never draws).
    bool Has(std::string_view group, std::string_view name) const;

private:
    Resources& resources_;
    std::unordered_map<std::string, std::unique_ptr<Sprite>> sprites_;
};

// The UI of the screen: the canvas scaler (1080 x 1920 portrait reference; see SetScreenSize),
// the canvases, the layout pass that turns rect transforms into rectangles and a drawing list,
// hit testing front to back, and the event system that turns pointer input into presses, clicks
// and drags. World-space canvases go through the same layout and hit testing in their own units;
// only the last step differs: the scene draws them (DrawCanvas) and a screen point reaches them
// through the camera, behind every screen-space canvas and near to far among themselves.
class UiSystem {
public:
    static constexpr glm::vec2 kReference{1080.0f, 1920.0f};
    // Moves past which a press becomes a drag (canvas units).
    static constexpr float kDragThreshold = 20.0f;

    explicit UiSystem(Resources& resources);
    ~UiSystem();

    // The output size in pixels. Portrait shapes fit the reference's width; wider ones scale by
    // the geometric mean of the width and height fits (16:9 landscape: a 1920 x 1080 canvas).
    void SetScreenSize(int width, int height);
    glm::ivec2 screenSize() const { return screen_; }
    // Pixels per canvas unit.
    float scale() const { return scale_; }
    // The canvas in canvas units: the reference, widened or lengthened to the screen's shape.
    glm::vec2 canvasSize() const { return canvasSize_; }
    glm::vec2 ScreenToCanvas(glm::vec2 pixels) const { return pixels / scale_; }

    void Register(Canvas* canvas);
    void Unregister(Canvas* canvas);

    // Lays out every active canvas and rebuilds the drawing list.
    void Layout();
    const std::vector<DrawItem>& drawList() const { return items_; }
    // Every screen-space item in drawing order, laid out first unless the last layout still
    // holds: one was made since the frame began, no pointer handler ran and no object changed since.
    void Draw(Renderer& renderer);
    // Lays out unless the last layout still holds (see Draw).
    void EnsureLayout();
    // The frame began (or something outside the scene changed): the next draw lays out again.
    void InvalidateLayout() { layoutFresh_ = false; }
    // The screen-space items of the last layout.
    void DrawLaidOut(Renderer& renderer);
    // The items of a world-space canvas from the last layout, in its own units.
    void DrawCanvas(Renderer& renderer, const Canvas& canvas);
    // Appends what DrawCanvas would draw for the canvas now (every item's place, alpha, clip and
    // its graphic's look). False when a graphic cannot describe itself: draw it afresh then.
    bool AppendCanvasLook(const Canvas& canvas, LookKey& key) const;
    // The same for everything the last layout would draw, screen and world-space canvases alike.
    bool AppendLook(LookKey& key) const;

    // Graphics under a canvas point, front to back (lays out first).
    std::vector<const DrawItem*> RaycastAll(glm::vec2 point);
    // The object of the front graphic under the point, or nothing.
    GameObject* Raycast(glm::vec2 point);
    // The rectangle of an object's rect transform after a fresh layout (in its canvas's units).
    std::optional<UiRect> RectOf(const GameObject& object);
    // A point of an object's rectangle (`within` in fractions of it from its top left; the centre
    // unless told) as a screen canvas point (projected through the camera for a world-space
    // canvas); nothing when it is not laid out or not in front of the camera.
    std::optional<glm::vec2> ScreenPointOf(const GameObject& object, glm::vec2 within = {0.5f, 0.5f});

    // Pointer input in canvas units (a touch is the same pointer).
    void PointerDown(glm::vec2 point);
    void PointerMove(glm::vec2 point);
    void PointerUp(glm::vec2 point);
    bool pointerPressed() const { return pressed_; }
    // Forget any press that points into objects about to go.
    void CancelPointer();

    SpriteStore& sprites() { return sprites_; }

private:
    struct State;
    bool AppendItemsLook(std::size_t first, std::size_t last, LookKey& key) const;
    // Hit test against the current layout.
    std::vector<const DrawItem*> Hits(glm::vec2 point);
    void Visit(GameObject& go, const RectTransform::Frame& parent, State st, int canvasIndex);
    // The CanvasGroups and layout controllers on one element, in component order.
    static void ApplyGroupsAndLayouts(GameObject& go, glm::vec2 size, State& st);
    PointerHandler* FindHandler(GameObject* from, bool drag) const;
    bool Alive(PointerHandler* handler) const;
    // The camera a world-space canvas is seen through: its raycaster's, else the scene's.
    Camera* CameraOf(Canvas& canvas) const;
    // A screen canvas point on a world-space canvas, in its units; nothing when the ray misses.
    std::optional<glm::vec2> OnCanvas(Canvas& canvas, glm::vec2 point) const;

    SpriteStore sprites_;
    glm::ivec2 screen_{540, 960};
    float scale_ = 0.5f;
    glm::vec2 canvasSize_ = kReference;
    std::vector<Canvas*> canvases_;
    std::vector<Canvas*> ordered_;  // screen-space, back to front
    std::vector<Canvas*> world_;    // world-space; their ranges follow ordered_'s
    std::size_t screenItems_ = 0;   // items_ before the world-space canvases'
    std::vector<DrawItem> items_;
    std::vector<std::pair<std::size_t, std::size_t>> canvasRanges_;  // items of ordered_[i]
    bool layoutFresh_ = false;
    std::uint64_t layoutRevision_ = 0;  // the scene's revision when laid out

    bool pressed_ = false;
    bool dragging_ = false;
    bool eligibleForClick_ = false;
    PointerEvent event_;
    PointerHandler* pressHandler_ = nullptr;
    PointerHandler* dragHandler_ = nullptr;
    GameObject* pressObject_ = nullptr;
};

}  // namespace engine
