#include "platform/ui/UiSystem.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "platform/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/LayoutController.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"

namespace engine {

namespace {
bool Opaque(SDL_Surface* argb) {
    if (SDL_MUSTLOCK(argb) && SDL_LockSurface(argb) != 0) return false;
    bool opaque = true;
    for (int y = 0; y < argb->h && opaque; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w && opaque; ++x) opaque = (row[x] >> 24) == 0xFF;
    }
    if (SDL_MUSTLOCK(argb)) SDL_UnlockSurface(argb);
    return opaque;
}
}  // namespace

SpriteStore::~SpriteStore() {
    for (auto& [key, sprite] : sprites_)
        if (sprite && sprite->surface) SDL_FreeSurface(sprite->surface);
}

const Sprite* SpriteStore::Get(std::string_view group, std::string_view name) {
    std::string key = std::string(group) + "/" + std::string(name);
    if (auto it = sprites_.find(key); it != sprites_.end()) return it->second.get();
    auto& slot = sprites_[key];
    std::string base = "Atlas/" + key;
    for (const char* ext : {".svg", ".png"}) {
        auto bytes = resources_.ReadFile(base + ext);
        if (!bytes) continue;
        SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
        SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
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

struct UiSystem::State {
    float alpha = 1.0f;
    float angle = 0.0f;
    bool raycast = true;
    bool clipped = false;
    UiRect clip;
};

UiSystem::UiSystem(Resources& resources) : sprites_(resources) { SetScreenSize(540, 960); }

UiSystem::~UiSystem() = default;

void UiSystem::SetScreenSize(int width, int height) {
    screen_ = {std::max(width, 1), std::max(height, 1)};
    glm::vec2 px(screen_);
    // The whole reference stays visible; the longer side of an odd shape gets more canvas.
    scale_ = std::min(px.x / kReference.x, px.y / kReference.y);
    canvasSize_ = px / scale_;
    layoutFresh_ = false;
}

void UiSystem::Register(Canvas* canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.push_back(canvas);
    layoutFresh_ = false;
}

void UiSystem::Unregister(Canvas* canvas) {
    std::erase(canvases_, canvas);
    std::erase(ordered_, canvas);
    items_.clear();
    canvasRanges_.clear();
    layoutFresh_ = false;
}

namespace {
std::uint64_t SceneRevision() {
    return Engine::HasCurrent() ? Engine::Current().scene().revision() : 0;
}
}  // namespace

void UiSystem::EnsureLayout() {
    if (!layoutFresh_ || layoutRevision_ != SceneRevision()) Layout();
}

void UiSystem::Layout() {
    layoutFresh_ = true;
    layoutRevision_ = SceneRevision();
    ordered_.clear();
    for (Canvas* c : canvases_) {
        if (!c->isActiveAndEnabled() || c->renderMode != RenderMode::ScreenSpace) continue;
        bool nested = false;
        for (GameObject* p = c->gameObject().parent(); p && !nested; p = p->parent())
            if (p->GetComponent<Canvas>()) nested = true;
        if (!nested) ordered_.push_back(c);
    }
    std::stable_sort(ordered_.begin(), ordered_.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    items_.clear();
    canvasRanges_.clear();
    RectTransform::Frame root;
    root.size = canvasSize_;
    for (std::size_t i = 0; i < ordered_.size(); ++i) {
        std::size_t first = items_.size();
        GameObject& go = ordered_[i]->gameObject();
        // The canvas itself covers the screen, whatever its own rect transform says.
        if (auto* rt = go.GetComponent<RectTransform>()) rt->SetLaidOut(root);
        State st;
        for (auto& child : go.children()) Visit(*child, root, st, static_cast<int>(i));
        // Graphics on the canvas object itself draw first.
        std::vector<DrawItem> own;
        for (auto& c : go.components())
            if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->isActiveAndEnabled())
                own.push_back({g, root.rect(), 1.0f, 0.0f, false, {}, g->raycastTarget, false, static_cast<int>(i)});
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(first), own.begin(), own.end());
        canvasRanges_.emplace_back(first, items_.size());
    }
}

void UiSystem::Visit(GameObject& go, const RectTransform::Frame& parent, State st, int canvasIndex) {
    if (!go.activeSelf()) return;
    auto* rt = go.GetComponent<RectTransform>();
    RectTransform::Frame f = rt ? rt->Compute(parent) : parent;
    if (rt) rt->SetLaidOut(f);
    // most elements are not turned: skip the angle's trigonometry for them
    if (go.transform().localRotation() != glm::quat(1, 0, 0, 0))
        st.angle += go.transform().localEulerAngles().z;
    for (auto& c : go.components()) {
        if (!c->enabled()) continue;
        if (auto* g = dynamic_cast<CanvasGroup*>(c.get())) {
            st.alpha *= g->alpha;
            if (!g->blocksRaycasts) st.raycast = false;
        } else if (auto* l = dynamic_cast<LayoutController*>(c.get())) {
            l->ApplyLayout(f.size);
        }
    }
    UiRect rect = f.rect();
    bool reversed = f.scale.x < 0 || f.scale.y < 0;
    for (auto& c : go.components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled())
            items_.push_back({g, rect, st.alpha, st.angle, st.clipped, st.clip, st.raycast && g->raycastTarget, reversed,
                              canvasIndex});
    if (go.GetComponent<RectMask>()) {
        st.clip = st.clipped ? st.clip.Intersect(rect) : rect;
        st.clipped = true;
    }
    for (auto& child : go.children()) Visit(*child, f, st, canvasIndex);
}

void UiSystem::Draw(Renderer& renderer) {
    EnsureLayout();
    for (const DrawItem& item : items_) {
        if (item.alpha <= 0.0f) continue;
        renderer.SetClip(item.clipped ? &item.clip : nullptr);
        item.graphic->Draw(renderer, item);
    }
    renderer.SetClip(nullptr);
}

std::vector<const DrawItem*> UiSystem::RaycastAll(glm::vec2 point) {
    Layout();
    return Hits(point);
}

std::vector<const DrawItem*> UiSystem::Hits(glm::vec2 point) {
    std::vector<const DrawItem*> hits;
    std::vector<DrawItem> slice;
    for (std::size_t i = ordered_.size(); i-- > 0;) {
        auto* raycaster = ordered_[i]->gameObject().GetComponent<GraphicRaycaster>();
        if (!raycaster || !raycaster->enabled()) continue;
        auto [first, last] = canvasRanges_[i];
        std::vector<const DrawItem*> canvasHits;
        // The raycaster sees its canvas's items only.
        slice.assign(items_.begin() + static_cast<std::ptrdiff_t>(first), items_.begin() + static_cast<std::ptrdiff_t>(last));
        raycaster->Raycast(slice, point, canvasHits);
        for (const DrawItem* h : canvasHits) hits.push_back(&items_[first + static_cast<std::size_t>(h - slice.data())]);
    }
    return hits;
}

GameObject* UiSystem::Raycast(glm::vec2 point) {
    auto hits = RaycastAll(point);
    return hits.empty() ? nullptr : &hits.front()->graphic->gameObject();
}

std::optional<UiRect> UiSystem::RectOf(const GameObject& object) {
    Layout();
    auto* rt = object.GetComponent<RectTransform>();
    if (!rt || !rt->laidOut() || !object.activeInHierarchy()) return std::nullopt;
    return rt->worldRect();
}

PointerHandler* UiSystem::FindHandler(GameObject* from, bool drag) const {
    for (GameObject* o = from; o; o = o->parent())
        for (auto& c : o->components())
            if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && c->isActiveAndEnabled())
                if (drag ? h->WantsDrag() : h->WantsClick()) return h;
    return nullptr;
}

namespace {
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

void UiSystem::CancelPointer() {
    pressed_ = dragging_ = eligibleForClick_ = false;
    pressHandler_ = dragHandler_ = nullptr;
    pressObject_ = nullptr;
}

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
    if (!dragging_ && dragHandler_ && glm::length(point - event_.pressPosition) > kDragThreshold) {
        if (!Alive(dragHandler_)) {
            dragHandler_ = nullptr;
            return;
        }
        dragging_ = true;
        eligibleForClick_ = false;
        if (pressHandler_ && pressHandler_ != dragHandler_ && Alive(pressHandler_)) pressHandler_->OnPointerUp(event_);
        if (pressHandler_ != dragHandler_) pressHandler_ = nullptr;
        dragHandler_->OnBeginDrag(event_);
    }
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
    CancelPointer();
    if (press) press->OnPointerUp(event_);
    if (click) {
        auto hits = RaycastAll(point);
        GameObject* over = hits.empty() ? nullptr : &hits.front()->graphic->gameObject();
        if (FindHandler(over, false) == press) press->OnPointerClick(event_);
    }
    if (drag) drag->OnEndDrag(event_);
    layoutFresh_ = false;
}

}  // namespace engine
