/*
 * Flattens the trees of UI objects into one list of draw items, then draws, hit tests and routes
 * pointer input from that list. Layout orders the canvases and Visit walks each tree with the
 * inherited alpha, angle, clip and raycast state, while canvasRanges_ records which slice of
 * items_ each canvas owns, screen-space canvases first. Drawing reads those slices, and RaycastAll
 * rebuilds them before it tests a point. DrawItem pointers from a hit test point into items_, so
 * they last only until the next layout or Unregister. Pointer handlers are kept as raw pointers
 * between events and are looked up in the scene again before later use.
 */
#include "platform/ui/UiSystem.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "platform/render3d/Camera.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/LayoutController.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"

namespace engine {

namespace {
// Needs a 32-bit surface with alpha in the top byte, as ARGB8888 has. A pixel 0xFF102030 shifts
// down to 0xFF and passes; 0x80102030 gives 0x80 and ends both loops. A failed lock answers false,
// which only costs the sprite its unblended drawing.
bool Opaque(SDL_Surface* argb) {
    if (SDL_MUSTLOCK(argb) && SDL_LockSurface(argb) != 0) return false;
    bool opaque = true;
    for (int y = 0; y < argb->h && opaque; ++y) {
        // The pitch counts bytes and may include padding, so the row is found in bytes before the
        // cast to pixels.
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w && opaque; ++x) opaque = (row[x] >> 24) == 0xFF;
    }
    if (SDL_MUSTLOCK(argb)) SDL_UnlockSurface(argb);
    return opaque;
}
}  // namespace

// A Sprite holds its surface as a raw pointer, so the unique_ptr alone would leak it. Failed loads
// left null entries, hence the first test.
SpriteStore::~SpriteStore() {
    for (auto& [key, sprite] : sprites_)
        if (sprite && sprite->surface) SDL_FreeSurface(sprite->surface);
}

// Group "Icons" and name "coin" give the key "Icons/coin" and try the .svg before the .png. The
// store owns the result, whose address survives growth of the map because each Sprite has its own
// allocation.
const Sprite* SpriteStore::Get(std::string_view group, std::string_view name) {
    std::string key = std::string(group) + "/" + std::string(name);
    if (auto it = sprites_.find(key); it != sprites_.end()) return it->second.get();
    // The empty entry goes in before loading, so a failure is remembered: later calls return null
    // without reading the file or logging again.
    auto& slot = sprites_[key];
    std::string base = "Atlas/" + key;
    for (const char* ext : {".svg", ".png"}) {
        auto bytes = resources_.ReadFile(base + ext);
        if (!bytes) continue;
        SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
        // The 1 makes SDL_image close the stream, on failure too. The stream reads straight from
        // bytes, which must therefore outlive this call.
        SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
        // An unreadable .svg ends the search here; the .png is tried only when no .svg could be
        // read from disk.
        if (!loaded) {
            Log::Error("Sprite " + base + ext + " is unreadable: " + IMG_GetError());
            return nullptr;
        }
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        if (!rgba) return nullptr;
        slot = std::make_unique<Sprite>(Sprite{key, rgba, rgba->w, rgba->h, Opaque(rgba)});
        return slot.get();
    }
    Log::Error("Sprite missing: " + base);
    return nullptr;
}

// A sprite requested before is answered from the cache, so one that failed to decode counts as
// absent even though its file exists.
bool SpriteStore::Has(std::string_view group, std::string_view name) const {
    std::string key = std::string(group) + "/" + std::string(name);
    if (auto it = sprites_.find(key); it != sprites_.end()) return it->second != nullptr;
    return resources_.FindFile("Atlas/" + key, {".svg", ".png"}).has_value();
}

// What an element inherits from those above it. It is passed by value, so a change reaches the
// element's descendants but not its siblings. The clip rectangle means something only while
// clipped is true.
struct UiSystem::State {
    float alpha = 1.0f;
    float angle = 0.0f;
    bool raycast = true;
    bool clipped = false;
    UiRect clip;
};

UiSystem::UiSystem(Resources& resources) : sprites_(resources) {
    SetScreenSize(540, 960);
}

UiSystem::~UiSystem() = default;

void UiSystem::SetScreenSize(int width, int height) {
    // At least one pixel each way keeps scale_ above zero, since canvas sizes and points are
    // divided by it.
    screen_ = {std::max(width, 1), std::max(height, 1)};
    glm::vec2 px(screen_);
    // Portrait (as narrow as the reference or narrower): the reference's width fits and a taller
    // phone gets more canvas downwards. Wider shapes meet halfway between fitting the width and
    // the height (the geometric mean): fitting the whole 1920 height would leave a landscape
    // window's HUD a third of its size. 16:9 landscape becomes a 1920 x 1080 canvas.
    float byWidth = px.x / kReference.x, byHeight = px.y / kReference.y;
    // 1080 x 2400 gives 1.0 and 1.25, so the scale is 1 and the canvas 1080 x 2400. 1920 x 1080
    // gives 1.78 and 0.5625, whose geometric mean is 1.
    scale_ = byWidth <= byHeight ? byWidth : std::sqrt(byWidth * byHeight);
    canvasSize_ = px / scale_;
    layoutFresh_ = false;
}

// Registering twice keeps a single entry. Canvases are borrowed, so each must be unregistered
// before it is destroyed.
void UiSystem::Register(Canvas* canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.push_back(canvas);
    layoutFresh_ = false;
}

void UiSystem::Unregister(Canvas* canvas) {
    std::erase(canvases_, canvas);
    std::erase(ordered_, canvas);
    std::erase(world_, canvas);
    // Items point at graphics, and the ranges are indexed by canvas positions that have just
    // shifted, so both go at once. Until the next layout there is nothing to draw.
    items_.clear();
    canvasRanges_.clear();
    screenItems_ = 0;
    layoutFresh_ = false;
}

namespace {
// Without a current engine the revision stays 0, and only layoutFresh_ can then call for a new
// layout.
std::uint64_t SceneRevision() {
    return Engine::HasCurrent() ? Engine::Current().scene().revision() : 0;
}
}  // namespace

// The flag covers causes outside the scene's own count, such as a new screen size or a pointer
// handler having run; the revision covers changes to scene objects.
void UiSystem::EnsureLayout() {
    if (!layoutFresh_ || layoutRevision_ != SceneRevision()) Layout();
}

void UiSystem::Layout() {
    layoutFresh_ = true;
    // Taken before the walk, so if applying layouts raises the revision, the next EnsureLayout
    // lays out once more.
    layoutRevision_ = SceneRevision();
    ordered_.clear();
    world_.clear();
    for (Canvas* c : canvases_) {
        // A nested canvas gets no range of its own: Visit reaches its objects as ordinary children
        // of the outer canvas.
        if (!c->isActiveAndEnabled() || c->nested()) continue;
        (c->renderMode == RenderMode::ScreenSpace ? ordered_ : world_).push_back(c);
    }
    // Stable, so canvases with equal sortingOrder keep their registration order.
    std::stable_sort(ordered_.begin(), ordered_.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    items_.clear();
    canvasRanges_.clear();
    // Calls must follow the order of ordered_ and then world_, because each adds one entry to
    // canvasRanges_ and index has to match that entry's position.
    auto layOut = [this](Canvas& canvas, const RectTransform::Frame& root, int index) {
        std::size_t first = items_.size();
        GameObject& go = canvas.gameObject();
        // The canvas itself covers its whole frame, whatever its own rect transform says.
        if (auto* rt = go.GetComponent<RectTransform>()) rt->SetLaidOut(root);
        // A group or a layout on the canvas object counts as on any other element.
        State st;
        ApplyGroupsAndLayouts(go, root.size, st);
        for (auto& child : go.children()) Visit(*child, root, st, index);
        // Graphics on the canvas object itself draw first.
        std::vector<DrawItem> own;
        for (auto& c : go.components())
            if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->isActiveAndEnabled())
                own.push_back({g,
                               root.rect(),
                               st.alpha,
                               0.0f,
                               false,
                               {},
                               st.raycast && g->raycastTarget,
                               false,
                               index});
        // The children are already in the list, so the canvas's own graphics are inserted ahead of
        // them at first. Earlier items do not move, and the ranges already recorded stay right.
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(first), own.begin(), own.end());
        // Recorded even when empty, or the ranges of later canvases would slip by one.
        canvasRanges_.emplace_back(first, items_.size());
    };
    RectTransform::Frame screen;
    screen.size = canvasSize_;
    for (std::size_t i = 0; i < ordered_.size(); ++i) layOut(*ordered_[i], screen, static_cast<int>(i));
    screenItems_ = items_.size();
    // With two screen-space canvases, world_[1] gets index 3. DrawCanvas, AppendCanvasLook and
    // Hits rely on the same offset.
    for (std::size_t j = 0; j < world_.size(); ++j) {
        // A world-space canvas is its own frame: its size, from its top left corner.
        RectTransform::Frame own;
        own.size = world_[j]->worldSize();
        layOut(*world_[j], own, static_cast<int>(ordered_.size() + j));
    }
}

// Alpha multiplies down the tree: 0.5 inside 0.8 gives 0.4. Once a group turns raycasts off, no
// group further down can turn them on again. Layout controllers run before the children are
// visited, so what they set on the children counts in the same pass.
void UiSystem::ApplyGroupsAndLayouts(GameObject& go, glm::vec2 size, State& st) {
    for (auto& c : go.components()) {
        if (!c->enabled()) continue;
        if (auto* g = dynamic_cast<CanvasGroup*>(c.get())) {
            st.alpha *= g->alpha;
            if (!g->blocksRaycasts) st.raycast = false;
        } else if (auto* l = dynamic_cast<LayoutController*>(c.get())) {
            l->ApplyLayout(size);
        }
    }
}

// Adds an element's graphics before those of its children, which puts parents behind. An inactive
// object drops its whole subtree, and one without a rect transform hands its parent's frame on
// unchanged.
void UiSystem::Visit(GameObject& go, const RectTransform::Frame& parent, State st, int canvasIndex) {
    if (!go.activeSelf()) return;
    auto* rt = go.GetComponent<RectTransform>();
    RectTransform::Frame f = rt ? rt->Compute(parent) : parent;
    if (rt) rt->SetLaidOut(f);
    // most elements are not turned: skip the angle's trigonometry for them
    if (go.transform().localRotation() != glm::quat(1, 0, 0, 0))
        st.angle += go.transform().localEulerAngles().z;
    ApplyGroupsAndLayouts(go, f.size, st);
    UiRect rect = f.rect();
    bool reversed = f.scale.x < 0 || f.scale.y < 0;
    // Checking enabled() is enough here, as the walk has already turned back at any inactive
    // object on the way down.
    for (auto& c : go.components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled())
            items_.push_back({g, rect, st.alpha, st.angle, st.clipped, st.clip,
                              st.raycast && g->raycastTarget, reversed, canvasIndex, std::abs(f.scale.y)});
    // Set after this object's own graphics were added, so the mask cuts only its descendants.
    // Nested masks intersect: x ranges 0 to 100 and 60 to 160 leave 60 to 100.
    if (go.GetComponent<RectMask>()) {
        st.clip = st.clipped ? st.clip.Intersect(rect) : rect;
        st.clipped = true;
    }
    for (auto& child : go.children()) Visit(*child, f, st, canvasIndex);
}

void UiSystem::Draw(Renderer& renderer) {
    EnsureLayout();
    DrawLaidOut(renderer);
}

namespace {
// The clip is set for each drawn item, including null for unclipped ones, so none inherits its
// predecessor's. It is cleared at the end for whatever draws next.
void DrawItems(Renderer& renderer, const DrawItem* first, const DrawItem* last) {
    for (const DrawItem* item = first; item != last; ++item) {
        if (item->alpha <= 0.0f) continue;
        renderer.SetClip(item->clipped ? &item->clip : nullptr);
        item->graphic->Draw(renderer, *item);
    }
    renderer.SetClip(nullptr);
}
}  // namespace

// Does no layout itself. The slice ends at screenItems_, leaving the world-space canvases to
// DrawCanvas.
void UiSystem::DrawLaidOut(Renderer& renderer) {
    std::size_t n = std::min(screenItems_, items_.size());
    DrawItems(renderer, items_.data(), items_.data() + n);
}

void UiSystem::DrawCanvas(Renderer& renderer, const Canvas& canvas) {
    auto it = std::find(world_.begin(), world_.end(), &canvas);
    if (it == world_.end()) return;
    std::size_t index = ordered_.size() + static_cast<std::size_t>(it - world_.begin());
    // After an Unregister the ranges are empty while world_ may still list other canvases, which
    // then draw nothing until the next layout.
    if (index >= canvasRanges_.size()) return;
    auto [first, last] = canvasRanges_[index];
    DrawItems(renderer, items_.data() + first, items_.data() + last);
}

bool UiSystem::AppendCanvasLook(const Canvas& canvas, LookKey& key) const {
    auto it = std::find(world_.begin(), world_.end(), &canvas);
    if (it == world_.end()) return false;
    std::size_t index = ordered_.size() + static_cast<std::size_t>(it - world_.begin());
    if (index >= canvasRanges_.size()) return false;
    auto [first, last] = canvasRanges_[index];
    return AppendItemsLook(first, last, key);
}

bool UiSystem::AppendLook(LookKey& key) const {
    key.Put(screen_);
    key.Put(scale_);
    // The same items split differently between screen and world space would be drawn differently,
    // so the split belongs in the key.
    key.Put(screenItems_);
    return AppendItemsLook(0, items_.size(), key);
}

// A false result can leave the key partly filled, so the caller must not compare it.
bool UiSystem::AppendItemsLook(std::size_t first, std::size_t last, LookKey& key) const {
    key.Put(last - first);
    auto putRect = [&key](const UiRect& r) {
        key.Put(r.x);
        key.Put(r.y);
        key.Put(r.w);
        key.Put(r.h);
    };
    for (std::size_t i = first; i < last; ++i) {
        const DrawItem& item = items_[i];
        key.Put(item.graphic);
        putRect(item.rect);
        key.Put(item.alpha);
        key.Put(item.angle);
        key.Put(item.clipped);
        // An unclipped item's rectangle has no effect on drawing; the flag alone stands for it.
        if (item.clipped) putRect(item.clip);
        key.Put(item.reversed);
        key.Put(item.scale);
        if (!item.graphic->AppendLook(key)) return false;
    }
    return true;
}

Camera* UiSystem::CameraOf(Canvas& canvas) const {
    auto* raycaster = canvas.gameObject().GetComponent<GraphicRaycaster>();
    Camera* cam = raycaster ? raycaster->eventCamera() : nullptr;
    return cam ? cam : (Engine::HasCurrent() ? Camera::FindMain(Engine::Current().scene()) : nullptr);
}

// Turns the point into pixels, casts a ray through it and meets the canvas plane in canvas units.
// At scale 0.5 on a 540 x 960 screen, (540, 480) becomes pixel (270, 240), passed on as y = 720
// because the camera counts y upwards.
std::optional<glm::vec2> UiSystem::OnCanvas(Canvas& canvas, glm::vec2 point) const {
    Camera* cam = CameraOf(canvas);
    if (!cam) return std::nullopt;
    glm::vec2 px = point * scale_;
    glm::vec2 screen(screen_);
    Ray ray = cam->ScreenPointToRay({px.x, screen.y - px.y}, screen);
    // Into the canvas's units, where its plane is z = 0.
    glm::mat4 toUnits = glm::inverse(canvas.unitsToWorld());
    // The origin takes w = 1 and the direction w = 0, so the canvas's translation moves only the
    // origin.
    glm::vec3 o(toUnits * glm::vec4(ray.origin, 1)), d(toUnits * glm::vec4(ray.direction, 0));
    if (std::abs(d.z) < 1e-9f) return std::nullopt;
    // Solves o.z + t * d.z = 0: o.z = -10 and d.z = 2 give t = 5. A t of zero or less lies at or
    // behind the ray's origin, and a ray parallel to the plane has already returned.
    float t = -o.z / d.z;
    if (t <= 0 || !std::isfinite(t)) return std::nullopt;
    glm::vec3 hit = o + d * t;
    return glm::vec2(hit);
}

std::vector<const DrawItem*> UiSystem::RaycastAll(glm::vec2 point) {
    Layout();
    return Hits(point);
}

// Screen-space canvases go from last to first, reversing the drawing order, so the topmost comes
// first.
std::vector<const DrawItem*> UiSystem::Hits(glm::vec2 point) {
    std::vector<const DrawItem*> hits;
    std::vector<DrawItem> slice;
    auto cast = [&](Canvas& canvas, std::size_t range, glm::vec2 at) {
        auto* raycaster = canvas.gameObject().GetComponent<GraphicRaycaster>();
        // Without an enabled raycaster a canvas takes no hits, and the search goes on to the
        // canvases behind it.
        if (!raycaster || !raycaster->enabled()) return;
        auto [first, last] = canvasRanges_[range];
        std::vector<const DrawItem*> canvasHits;
        // The raycaster sees its canvas's items only.
        slice.assign(items_.begin() + static_cast<std::ptrdiff_t>(first),
                     items_.begin() + static_cast<std::ptrdiff_t>(last));
        raycaster->Raycast(slice, at, canvasHits);
        // Raycast returns pointers into the temporary slice, which the next canvas overwrites.
        // They are mapped back by offset: position 3 in a slice starting at 10 is items_[13].
        for (const DrawItem* h : canvasHits)
            hits.push_back(&items_[first + static_cast<std::size_t>(h - slice.data())]);
    };
    for (std::size_t i = ordered_.size(); i-- > 0;) cast(*ordered_[i], i, point);
    // The scene lies behind the screen's canvases; its panels are met near to far.
    std::vector<std::pair<float, std::size_t>> byDepth;
    for (std::size_t j = 0; j < world_.size(); ++j) {
        Camera* cam = CameraOf(*world_[j]);
        if (!cam) continue;
        // Depth is the distance of the canvas's centre along the camera's viewing direction, not
        // the straight-line distance.
        glm::vec3 centre(world_[j]->unitsToWorld() * glm::vec4(world_[j]->worldSize() * 0.5f, 0, 1));
        byDepth.emplace_back(
            glm::dot(centre - cam->transform().position(), cam->transform().rotation() * glm::vec3(0, 0, 1)),
            j);
    }
    std::stable_sort(byDepth.begin(), byDepth.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto [depth, j] : byDepth)
        if (auto at = OnCanvas(*world_[j], point)) cast(*world_[j], ordered_.size() + j, *at);
    return hits;
}

GameObject* UiSystem::Raycast(glm::vec2 point) {
    auto hits = RaycastAll(point);
    return hits.empty() ? nullptr : &hits.front()->graphic->gameObject();
}

std::optional<UiRect> UiSystem::RectOf(const GameObject& object) {
    Layout();
    auto* rt = object.GetComponent<RectTransform>();
    // The layout just made skips inactive objects, so their transforms may still hold a rectangle
    // from an earlier one.
    if (!rt || !rt->laidOut() || !object.activeInHierarchy()) return std::nullopt;
    return rt->worldRect();
}

std::optional<glm::vec2> UiSystem::ScreenPointOf(const GameObject& object, glm::vec2 within) {
    auto rect = RectOf(object);
    if (!rect) return std::nullopt;
    glm::vec2 at{rect->x + rect->w * within.x, rect->y + rect->h * within.y};
    Canvas* root = nullptr;
    // Keeps overwriting root on the way up, so the outermost canvas wins, the one whose units the
    // rectangle is in.
    for (const GameObject* o = &object; o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>()) root = c;
    if (!root || root->renderMode == RenderMode::ScreenSpace) return at;
    Camera* cam = CameraOf(*root);
    if (!cam) return std::nullopt;
    glm::vec3 world(root->unitsToWorld() * glm::vec4(at, 0, 1));
    glm::vec3 px = cam->WorldToScreenPoint(world, glm::vec2(screen_));
    if (px.z <= 0) return std::nullopt;
    // Undoes the y flip and the scaling that OnCanvas applies in the other direction.
    return glm::vec2(px.x, static_cast<float>(screen_.y) - px.y) / scale_;
}

// Returns the nearest active handler at or above the object that wants this kind of input, so a
// press on a button's label reaches the button. Clicks and drags are searched separately and may
// end at different handlers. A null start gives null.
PointerHandler* UiSystem::FindHandler(GameObject* from, bool drag) const {
    for (GameObject* o = from; o; o = o->parent())
        for (auto& c : o->components())
            if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && c->isActiveAndEnabled())
                if (drag ? h->WantsDrag() : h->WantsClick()) return h;
    return nullptr;
}

namespace {
// Compares addresses against components that exist now and does not dereference h, which may point
// to a handler already destroyed.
bool Holds(const GameObject& go, const PointerHandler* h) {
    for (auto& c : go.components())
        if (dynamic_cast<const PointerHandler*>(c.get()) == h) return c->isActiveAndEnabled();
    for (auto& child : go.children())
        if (Holds(*child, h)) return true;
    return false;
}
}  // namespace

bool UiSystem::Alive(PointerHandler* handler) const {
    if (!handler || !Engine::HasCurrent()) return false;
    for (auto& root : Engine::Current().scene().roots())
        if (!root->destroyed() && Holds(*root, handler)) return true;
    return false;
}

// Handlers are not told: no OnPointerUp or OnEndDrag follows.
void UiSystem::CancelPointer() {
    pressed_ = dragging_ = eligibleForClick_ = false;
    pressHandler_ = dragHandler_ = nullptr;
    pressObject_ = nullptr;
}

// The press state is complete before OnPointerDown runs, so a handler that calls CancelPointer has
// its way.
void UiSystem::PointerDown(glm::vec2 point) {
    CancelPointer();
    auto hits = RaycastAll(point);
    pressed_ = true;
    eligibleForClick_ = true;
    event_ = {};
    event_.position = event_.pressPosition = point;
    pressObject_ = hits.empty() ? nullptr : &hits.front()->graphic->gameObject();
    event_.target = pressObject_;
    pressHandler_ = FindHandler(pressObject_, false);
    dragHandler_ = FindHandler(pressObject_, true);
    if (pressHandler_) pressHandler_->OnPointerDown(event_);
    layoutFresh_ = false;  // handlers change what is on screen
}

void UiSystem::PointerMove(glm::vec2 point) {
    if (!pressed_) return;
    event_.delta = point - event_.position;
    event_.position = point;
    // Measured from where the press began, not from the last move. A shift of (12, 16) is exactly
    // 20 and stays a press; (15, 20) is 25 and starts a drag.
    if (!dragging_ && dragHandler_ && glm::length(point - event_.pressPosition) > kDragThreshold) {
        if (!Alive(dragHandler_)) {
            dragHandler_ = nullptr;
            return;
        }
        dragging_ = true;
        eligibleForClick_ = false;
        // Another handler that took the press is released without a click, then forgotten so that
        // PointerUp does not release it twice. A handler that takes both keeps its press until the
        // pointer goes up.
        if (pressHandler_ && pressHandler_ != dragHandler_ && Alive(pressHandler_))
            pressHandler_->OnPointerUp(event_);
        if (pressHandler_ != dragHandler_) pressHandler_ = nullptr;
        dragHandler_->OnBeginDrag(event_);
    }
    // The move that starts a drag also delivers its first OnDrag. Alive is asked again because
    // OnBeginDrag may have removed the handler.
    if (dragging_ && Alive(dragHandler_)) dragHandler_->OnDrag(event_);
    layoutFresh_ = false;
}

void UiSystem::PointerUp(glm::vec2 point) {
    if (!pressed_) return;
    event_.delta = point - event_.position;
    event_.position = point;
    PointerHandler* press = Alive(pressHandler_) ? pressHandler_ : nullptr;
    PointerHandler* drag = dragging_ && Alive(dragHandler_) ? dragHandler_ : nullptr;
    bool click = eligibleForClick_ && press;
    // The handlers are already copied to locals, so the callbacks below run with the press cleared
    // and cannot be handed it again.
    CancelPointer();
    if (press) press->OnPointerUp(event_);
    if (click) {
        // A fresh hit test after OnPointerUp, which may have changed the screen. Handlers are
        // compared rather than objects, so pressing a button's label and releasing over its icon
        // still clicks.
        auto hits = RaycastAll(point);
        GameObject* over = hits.empty() ? nullptr : &hits.front()->graphic->gameObject();
        if (FindHandler(over, false) == press) press->OnPointerClick(event_);
    }
    if (drag) drag->OnEndDrag(event_);
    layoutFresh_ = false;
}

}  // namespace engine
