/*
 * Turns a scene into one list of draw items sorted far to near and paints it through SDL; with no
 * depth buffer, nearer things simply cover farther ones. Prepare gathers triangles, texts and
 * panels from the active objects, lights, fogs, clips and projects the triangles, and sorts
 * everything together. Submit walks that list, batching runs of triangles and handing texts and
 * panels to their drawers, while AppendLook writes the same prepared state into a key. Both depend
 * on an earlier Prepare, because items hold indices into the vertex, text and panel lists it
 * rebuilds.
 */
#include "platform/render3d/SceneRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <type_traits>

#include "platform/render3d/Camera.h"
#include "platform/render3d/MeshRenderer.h"
#include "platform/render3d/SpanFill.h"
#include "platform/render3d/SpriteRenderer.h"
#include "platform/render3d/Text3D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Graphic.h"

namespace engine {

namespace {

// Rounds to the nearest byte (the value is never negative, so adding a half and cutting is it).
Uint8 Channel(float v) {
    // Clamping comes first because light intensity can push a colour above 1. A value of 0.5 gives
    // 127.5, which rounds to 128.
    return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Sutherland-Hodgman in clip space against the near plane and the four sides.
int ClipPolygon(std::array<glm::vec4, 9>& poly, int n) {
    // Each of the five planes adds at most one corner to a convex polygon, so a triangle grows to
    // at most 8 and fits the 9 slots.
    std::array<glm::vec4, 9> out{};
    // plane(p) >= 0 keeps p
    auto planeValue = [](const glm::vec4& p, int k) {
        switch (k) {
            case 0:
                return p.z + p.w;  // near (OpenGL-style depth range)
            case 1:
                return p.w - p.x;
            case 2:
                return p.w + p.x;
            case 3:
                return p.w - p.y;
            default:
                return p.w + p.y;
        }
    };
    // Each plane cuts what the previous one left, and the loop ends early once nothing remains.
    for (int k = 0; k < 5 && n > 0; ++k) {
        int m = 0;
        for (int i = 0; i < n; ++i) {
            const glm::vec4& a = poly[static_cast<std::size_t>(i)];
            const glm::vec4& b = poly[static_cast<std::size_t>((i + 1) % n)];
            float da = planeValue(a, k), db = planeValue(b, k);
            if (da >= 0 && m < 9) out[static_cast<std::size_t>(m++)] = a;
            // The edge crosses the plane where the value reaches zero: da = 1 and db = -3 put the
            // new point a quarter of the way from a to b. The signs differ here, so the divisor
            // cannot be zero.
            if ((da >= 0) != (db >= 0) && m < 9)
                out[static_cast<std::size_t>(m++)] = a + (b - a) * (da / (da - db));
        }
        poly = out;
        n = m;
    }
    return n;
}

glm::vec2 ClipToScreen(const glm::mat4& localToClip, glm::vec2 local, int width, int height) {
    glm::vec4 c = localToClip * glm::vec4(local, 0, 1);
    // The tiny substitute for w avoids dividing by zero. A point behind the camera still yields
    // coordinates here, so callers need Visible to tell it apart.
    float w = std::abs(c.w) < 1e-9f ? 1e-9f : c.w;
    return {(c.x / w + 1) * 0.5f * static_cast<float>(width),
            (1 - c.y / w) * 0.5f * static_cast<float>(height)};
}

}  // namespace

glm::vec2 Text3DDraw::ToScreen(glm::vec2 local) const {
    return ClipToScreen(localToClip, local, width, height);
}

bool Text3DDraw::Visible(glm::vec2 local) const {
    return (localToClip * glm::vec4(local, 0, 1)).w > 0;
}

SceneRenderer::SceneRenderer() = default;
SceneRenderer::~SceneRenderer() = default;

glm::vec2 PanelDraw::ToScreen(glm::vec2 local) const {
    return ClipToScreen(localToClip, local, width, height);
}

bool PanelDraw::Visible(glm::vec2 local) const {
    return (localToClip * glm::vec4(local, 0, 1)).w > 0;
}

void SceneRenderer::Prepare(const Scene& scene, int width, int height) {
    // A size of at least 1 keeps the aspect ratio below finite.
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    queue_.Clear();
    items_.clear();
    vertices_.clear();
    textDraws_.clear();
    panelDraws_.clear();
    stats_ = {};
    Camera* cam = Camera::FindMain(scene);
    // Without a camera the lists stay empty and the previous background colour stays in place, so
    // Submit just clears the target.
    if (!cam) return;
    background_ = cam->background;

    ViewInfo view;
    view.position = cam->transform().position();
    glm::quat rot = cam->transform().rotation();
    view.right = rot * glm::vec3(1, 0, 0);
    view.up = rot * glm::vec3(0, 1, 0);
    view.forward = rot * glm::vec3(0, 0, 1);

    glm::mat4 viewM = cam->ViewMatrix();
    glm::mat4 vp = cam->ProjectionMatrix(static_cast<float>(width_) / static_cast<float>(height_)) * viewM;
    // the six planes of the view, from the rows of vp
    glm::mat4 rows = glm::transpose(vp);
    // A point is inside when -w <= x <= w, so w + x >= 0 is the left plane, row 3 plus row 0; the
    // other five follow the same way. The transpose is needed because glm indexes matrices by
    // column.
    glm::vec4 planes[6] = {rows[3] + rows[0], rows[3] - rows[0], rows[3] + rows[1],
                           rows[3] - rows[1], rows[3] + rows[2], rows[3] - rows[2]};
    // Dividing by the normal's length makes a plane's value a distance in world units, which Sees
    // compares with a radius.
    for (int i = 0; i < 6; ++i) view.planes[i] = planes[i] / glm::length(glm::vec3(planes[i]));
    // At a height of 600 and a field of view of 90 degrees this gives 300 pixels per unit at depth
    // 1.
    view.focalPixels = 0.5f * static_cast<float>(height_) / std::tan(glm::radians(cam->fieldOfView()) * 0.5f);

    // one walk over the active objects for the renderers and the light
    const DirectionalLight* light = nullptr;
    auto walk = [&](auto& self, const GameObject& go) -> void {
        // Returning here leaves out the whole subtree, so children of an inactive object are not
        // visited.
        if (!go.activeSelf() || go.destroyed()) return;
        for (const auto& c : go.components()) {
            if (!c->enabled()) continue;
            if (auto* r = dynamic_cast<const Renderer3D*>(c.get())) {
                r->Collect(queue_, view);
            } else if (!light) {
                // The cast gives null for other components, so the search goes on until the first
                // enabled light in walk order.
                light = dynamic_cast<const DirectionalLight*>(c.get());
            }
        }
        for (const auto& child : go.children()) self(self, *child);
    };
    for (auto& root : scene.roots()) walk(walk, *root);
    stats_.collected = queue_.triangles.size();

    glm::vec3 toLight =
        light ? -glm::normalize(light->transform().rotation() * glm::vec3(0, 0, 1)) : glm::vec3(0, 1, 0);
    glm::vec3 lightColor = light ? glm::vec3(light->color) * light->intensity : glm::vec3(1.0f);
    // Ambient 1 leaves diffuse no share, so without a light lit triangles keep their own colour.
    float ambient = light ? light->ambient : 1.0f;
    // This test also keeps the fog division below from having a zero divisor.
    bool fog = cam->fogEnd > cam->fogStart;
    glm::vec3 fogColor(cam->fogColor);
    float fw = static_cast<float>(width_), fh = static_cast<float>(height_);

    vertices_.reserve(queue_.triangles.size() * 3);
    items_.reserve(queue_.triangles.size() + queue_.texts.size());
    for (const auto& t : queue_.triangles) {
        glm::vec3 n = glm::cross(t.v[1] - t.v[0], t.v[2] - t.v[0]);
        float nl = glm::length(n);
        // A triangle without area has no usable normal and would cover nothing.
        if (nl < 1e-12f) continue;
        n /= nl;
        if (t.cull && glm::dot(n, view.position - t.v[0]) <= 0) continue;
        glm::vec3 c(t.color);
        if (t.lit) {
            // two-sided faces are lit from the side the camera sees
            glm::vec3 facing = glm::dot(n, view.position - t.v[0]) < 0 ? -n : n;
            float diffuse = std::max(0.0f, glm::dot(facing, toLight));
            // Ambient is a floor and diffuse fills the rest: ambient 0.3 with diffuse 0.5 gives
            // 0.3 + 0.7 * 0.5 = 0.65.
            c *= lightColor * (ambient + (1 - ambient) * diffuse);
        }
        glm::vec3 centre = (t.v[0] + t.v[1] + t.v[2]) / 3.0f;
        // The whole triangle gets one depth, taken at its centre, for both fog and sorting.
        float depth = glm::dot(centre - view.position, view.forward);
        // std::sort needs a consistent ordering, which NaN breaks because every comparison with it
        // is false.
        if (std::isnan(depth + t.depthBias)) continue;  // a broken transform: no place in the order
        if (fog) {
            // With fog from 10 to 30, depth 15 mixes in a quarter of the fog colour.
            float f = std::clamp((depth - cam->fogStart) / (cam->fogEnd - cam->fogStart), 0.0f, 1.0f);
            c = glm::mix(c, fogColor, f);
        }
        std::array<glm::vec4, 9> poly;
        bool inside = true;
        for (int k = 0; k < 3; ++k) {
            glm::vec4 p = vp * glm::vec4(t.v[k], 1.0f);
            poly[static_cast<std::size_t>(k)] = p;
            // These are the same five planes ClipPolygon cuts against, so a triangle wholly inside
            // can skip the clipping.
            inside = inside && p.z >= -p.w && std::abs(p.x) <= p.w && std::abs(p.y) <= p.w;
        }
        int count = inside ? 3 : ClipPolygon(poly, 3);
        if (count < 3) continue;
        SDL_Color color{Channel(c.r), Channel(c.g), Channel(c.b), Channel(t.color.a)};
        int first = static_cast<int>(vertices_.size());
        SDL_FPoint screen[9];
        for (int k = 0; k < count; ++k) {
            const glm::vec4& p = poly[static_cast<std::size_t>(k)];
            screen[k] = {(p.x / p.w + 1) * 0.5f * fw, (1 - p.y / p.w) * 0.5f * fh};
        }
        // The clipped polygon is convex, so a fan from its first corner covers it: 5 corners make
        // 3 triangles, or 9 vertices.
        for (int k = 1; k + 1 < count; ++k) {
            vertices_.push_back({screen[0], color, {0, 0}});
            vertices_.push_back({screen[k], color, {0, 0}});
            vertices_.push_back({screen[k + 1], color, {0, 0}});
        }
        // The item count at this moment serves as the gathering order that breaks ties. A positive
        // depth bias sorts the item as farther away, so it is painted earlier.
        items_.push_back({depth + t.depthBias, static_cast<int>(items_.size()), -1, first,
                          static_cast<int>(vertices_.size()) - first, t.color.a < 0.999f});
        stats_.drawn += static_cast<std::size_t>(count - 2);
    }
    for (std::size_t i = 0; i < queue_.texts.size(); ++i) {
        const auto& tx = queue_.texts[i];
        glm::vec3 at(tx.model[3]);
        float depth = glm::dot(at - view.position, view.forward);
        // The negated form also rejects a NaN depth. A text is kept or dropped as a whole, by the
        // depth of its origin.
        if (!(depth >= cam->nearClipPlane && depth <= cam->farClipPlane) || std::isnan(depth + tx.depthBias))
            continue;
        Text3DDraw d;
        d.text = tx.text;
        d.localToClip = vp * tx.model;
        d.width = width_;
        d.height = height_;
        textDraws_.push_back(d);
        items_.push_back({depth + tx.depthBias, static_cast<int>(items_.size()),
                          static_cast<int>(textDraws_.size() - 1), 0, 0, true});
        ++stats_.texts;
    }
    for (const auto& p : queue_.panels) {
        // A panel's origin is its corner, so its depth is taken at the middle, half its size along
        // each axis.
        glm::vec3 at(p.model * glm::vec4(p.size * 0.5f, 0, 1));
        float depth = glm::dot(at - view.position, view.forward);
        if (!(depth >= cam->nearClipPlane && depth <= cam->farClipPlane) || std::isnan(depth + p.depthBias))
            continue;
        panelDraws_.push_back({p.source, p.size, vp * p.model, width_, height_});
        items_.push_back({depth + p.depthBias, static_cast<int>(items_.size()), -1, 0, 0, true,
                          static_cast<int>(panelDraws_.size() - 1)});
        ++stats_.panels;
    }
    // far to near; equal depths keep the order they were gathered in
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        // std::sort may reorder equal elements, so the gathering order is compared explicitly;
        // otherwise coplanar pieces could swap between frames.
        return a.depth > b.depth || (a.depth == b.depth && a.order < b.order);
    });
    // panels in the order they are drawn
    std::vector<PanelDraw> sorted;
    sorted.reserve(panelDraws_.size());
    for (Item& it : items_)
        if (it.panel >= 0) {
            // The items are already sorted, so copying in their order sorts the panels too. Each
            // item's index must then follow its panel: if the farthest one pointed at entry 1, it
            // now points at 0.
            sorted.push_back(panelDraws_[static_cast<std::size_t>(it.panel)]);
            it.panel = static_cast<int>(sorted.size() - 1);
        }
    panelDraws_ = std::move(sorted);
}

// Writes what Submit paints from, in draw order. Depths are left out because the sequence of items
// already expresses them.
void SceneRenderer::AppendLook(LookKey& key) const {
    key.Put(width_);
    key.Put(height_);
    key.Put(background_);
    key.Put(items_.size());
    for (const Item& it : items_) {
        key.Put(it.first);
        key.Put(it.count);
        key.Put(it.translucent);
        if (it.text >= 0) {
            const Text3DDraw& d = textDraws_[static_cast<std::size_t>(it.text)];
            key.Put(d.localToClip);
            key.PutText(d.text->text());
            key.Put(d.text->color());
            key.Put(d.text->fontSize);
            key.Put(d.text->alignment);
        }
        if (it.panel >= 0) {
            const PanelDraw& d = panelDraws_[static_cast<std::size_t>(it.panel)];
            key.Put(d.source);
            key.Put(d.size);
            key.Put(d.localToClip);
            // a canvas's content is in the UI's look; a sprite's is its picture and tint
            if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(d.source)) {
                key.Put(sprite->sprite());
                key.Put(sprite->color());
            }
        }
    }
    static_assert(std::is_trivially_copyable_v<SDL_Vertex>);
    // The vertices go in as raw bytes, which the assertion above allows, and they carry the
    // triangles' final positions and colours.
    key.PutBytes(vertices_.data(), vertices_.size() * sizeof(SDL_Vertex));
}

void SceneRenderer::Draw(const Scene& scene, SDL_Renderer* renderer, int width, int height) {
    Prepare(scene, width, height);
    Submit(renderer);
}

void SceneRenderer::Submit(SDL_Renderer* renderer) {
    if (!renderer) return;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, Channel(background_.r), Channel(background_.g), Channel(background_.b),
                           255);
    // With a direct surface, the background and opaque triangles are written straight into it,
    // bypassing SDL's queue.
    if (direct_) {
        SDL_RenderFlush(renderer);  // what SDL has queued is covered, but keep its order all the same
        FillSurface(direct_, Channel(background_.r), Channel(background_.g), Channel(background_.b));
    } else {
        SDL_RenderClear(renderer);
    }
    std::vector<SDL_Vertex>& batch = batch_;
    batch.clear();
    batch.reserve(vertices_.size());
    // blending costs the software renderer dearly: opaque runs are drawn without it
    bool blending = false;
    // A batch has a single blend state, and it is set here each time because texts and panels
    // switch the renderer to blending in between.
    auto flush = [&] {
        if (batch.empty()) return;
        if (direct_ && !blending) {
            // Direct writes take effect at once, so farther pieces still queued in SDL would
            // otherwise land on top of these triangles.
            SDL_RenderFlush(renderer);  // what SDL has queued lands first
            FillTriangles(direct_, batch.data(), static_cast<int>(batch.size()));
        } else {
            SDL_SetRenderDrawBlendMode(renderer, blending ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            SDL_RenderGeometry(renderer, nullptr, batch.data(), static_cast<int>(batch.size()), nullptr, 0);
        }
        batch.clear();
    };
    for (const Item& it : items_) {
        if (it.panel >= 0) {
            if (!panelDrawer_) continue;
            // Triangles batched so far lie farther away, so they must be painted before the panel
            // covers them.
            flush();
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
            panelDrawer_(renderer, panelDraws_[static_cast<std::size_t>(it.panel)]);
            continue;
        }
        if (it.text >= 0) {
            if (!textDrawer_) continue;
            flush();
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
            textDrawer_(renderer, textDraws_[static_cast<std::size_t>(it.text)]);
            continue;
        }
        if (it.translucent != blending) {
            // The batch has to go out before `blending` changes, since flush reads it. Two opaque
            // items, a translucent one and an opaque one make three batches.
            flush();
            blending = it.translucent;
        }
        auto from = vertices_.begin() + it.first;
        batch.insert(batch.end(), from, from + it.count);
    }
    // The last run has no following item to trigger its flush.
    flush();
}

}  // namespace engine
