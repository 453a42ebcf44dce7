/*
 * Builds ready-made tweens for transforms, UI alpha, paths and plain values, and lists them on the
 * current engine's runner. Most go through FromTo, which pairs a getter, read once at begin, with
 * a setter called on each step. Path instead measures its whole line at begin and then samples it
 * by distance. Tweens on an object carry it as their target, which is what ends them when the
 * object is destroyed; Value, Delay and NewSequence set no target.
 */
#include "platform/tween/Tweens.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace engine::Tweens {

namespace {

// A null target is allowed and leaves the tween tied to no object.
TweenPtr Run(TweenPtr tween, GameObject* target) {
    if (target) tween->SetTarget(target);
    Engine::Current().tweens().Add(tween);
    return tween;
}

// From a start value read at begin to `to`.
template <class V, class Get, class Set>
TweenPtr FromTo(GameObject* target, V to, float duration, Get get, Set set) {
    // Both lambdas share this one cell: begin fills it and each step reads it. From 2 to 10, k =
    // 0.75 gives 8, and an overshooting k = 1.1 gives 10.8.
    auto from = std::make_shared<V>();
    return Run(std::make_shared<Tween>(
                   duration, [from, get] { *from = get(); },
                   [from, to, set](float k) { set(*from + (to - *from) * k); }),
               target);
}

// The curve runs from p1 at t = 0 to p2 at t = 1; p0 and p3 only shape its direction at those
// ends.
glm::vec3 CatmullRom(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3,
                     float t) {
    float t2 = t * t, t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

std::vector<glm::vec3> Polyline(const std::vector<glm::vec3>& points, PathType type, int resolution) {
    if (type == PathType::Linear || points.size() < 3) return points;
    // At least one sample per segment, which also keeps the division below from being by zero.
    resolution = std::max(resolution, 1);
    std::vector<glm::vec3> out;
    int n = static_cast<int>(points.size());
    // Indices past either end repeat the end point, so the first and last segments have the
    // neighbours they need.
    auto at = [&](int i) { return points[static_cast<std::size_t>(std::clamp(i, 0, n - 1))]; };
    for (int i = 0; i + 1 < n; ++i)
        for (int s = 0; s < resolution; ++s)
            out.push_back(CatmullRom(at(i - 1), at(i), at(i + 1), at(i + 2),
                                     static_cast<float>(s) / static_cast<float>(resolution)));
    // Each segment stops short of its end, so the last point is added here: 3 points at resolution
    // 10 give 21.
    out.push_back(points.back());
    return out;
}

// A polyline with its segments' lengths and their sum, found once for the many samples of a tween.
struct MeasuredLine {
    std::vector<glm::vec3> points;
    std::vector<float> lengths;  // lengths[i]: from points[i] to points[i + 1]
    float total = 0;
};

// With fewer than two points, lengths stays empty and total is 0.
MeasuredLine Measure(std::vector<glm::vec3> points) {
    MeasuredLine m;
    m.points = std::move(points);
    for (std::size_t i = 1; i < m.points.size(); ++i) {
        m.lengths.push_back(glm::length(m.points[i] - m.points[i - 1]));
        m.total += m.lengths.back();
    }
    return m;
}

// Walks by distance, so unevenly spaced points do not change the speed. With lengths 3 and 5,
// fraction 0.5 wants 4: the first segment uses up 3, and the remaining 1 lands a fifth of the way
// into the second. The fraction is clamped, so overshooting eases stop at the ends.
glm::vec3 AlongPolyline(const MeasuredLine& m, float fraction) {
    const auto& line = m.points;
    if (line.empty()) return glm::vec3(0.0f);
    if (line.size() == 1) return line[0];
    if (m.total <= 0) return line.back();
    float want = std::clamp(fraction, 0.0f, 1.0f) * m.total;
    for (std::size_t i = 1; i < line.size(); ++i) {
        float seg = m.lengths[i - 1];
        // The last segment takes whatever is left, even if rounding leaves slightly more than its
        // length.
        if (want <= seg || i + 1 == line.size())
            return seg > 0 ? line[i - 1] + (line[i] - line[i - 1]) * (want / seg) : line[i];
        want -= seg;
    }
    return line.back();
}

}  // namespace

// Rebuilds and measures the line on every call; Path keeps a measured one for its many steps.
glm::vec3 SamplePath(const std::vector<glm::vec3>& points, float fraction, PathType type, int resolution) {
    return AlongPolyline(Measure(Polyline(points, type, resolution)), fraction);
}

TweenPtr Move(Transform& t, glm::vec3 to, float duration) {
    // The lambdas hold a raw pointer, which relies on the target passed below to kill the tween
    // when the object goes.
    Transform* tr = &t;
    return FromTo<glm::vec3>(
        &t.gameObject(), to, duration, [tr] { return tr->position(); },
        [tr](glm::vec3 v) { tr->SetPosition(v); });
}

TweenPtr LocalMove(Transform& t, glm::vec3 to, float duration) {
    Transform* tr = &t;
    return FromTo<glm::vec3>(
        &t.gameObject(), to, duration, [tr] { return tr->localPosition(); },
        [tr](glm::vec3 v) { tr->SetLocalPosition(v); });
}

TweenPtr LocalMoveAxis(Transform& t, int axis, float to, float duration) {
    Transform* tr = &t;
    axis = std::clamp(axis, 0, 2);
    return FromTo<float>(
        &t.gameObject(), to, duration, [tr, axis] { return tr->localPosition()[axis]; },
        [tr, axis](float v) {
            // Reads the position afresh and changes one component, so tweens on different axes can
            // run together.
            glm::vec3 p = tr->localPosition();
            p[axis] = v;
            tr->SetLocalPosition(p);
        });
}

TweenPtr Scale(Transform& t, glm::vec3 to, float duration) {
    Transform* tr = &t;
    return FromTo<glm::vec3>(
        &t.gameObject(), to, duration, [tr] { return tr->localScale(); },
        [tr](glm::vec3 v) { tr->SetLocalScale(v); });
}

TweenPtr Scale(Transform& t, float to, float duration) {
    return Scale(t, glm::vec3(to), duration);
}

// Interpolates each angle as a plain number, not by the shortest way: a start read as 350 going to
// 10 turns back through 180.
TweenPtr Rotate(Transform& t, glm::vec3 to, float duration) {
    Transform* tr = &t;
    return FromTo<glm::vec3>(
        &t.gameObject(), to, duration, [tr] { return tr->localEulerAngles(); },
        [tr](glm::vec3 v) { tr->SetLocalEulerAngles(v); });
}

TweenPtr Fade(CanvasGroup& group, float to, float duration) {
    CanvasGroup* g = &group;
    return FromTo<float>(
        &group.gameObject(), to, duration, [g] { return g->alpha; }, [g](float v) { g->alpha = v; });
}

// Only the alpha is written, so the tint can be changed meanwhile.
TweenPtr Fade(Graphic& graphic, float to, float duration) {
    Graphic* g = &graphic;
    return FromTo<float>(
        &graphic.gameObject(), to, duration, [g] { return g->color.a; }, [g](float v) { g->color.a = v; });
}

TweenPtr Path(Transform& t, std::vector<glm::vec3> points, float duration, PathType type, int resolution,
              bool local) {
    Transform* tr = &t;
    auto line = std::make_shared<MeasuredLine>();
    return Run(std::make_shared<Tween>(
                   duration,
                   [tr, line, points = std::move(points), type, resolution, local] {
                       std::vector<glm::vec3> all;
                       // The object's place at begin becomes the first point, so even a single
                       // given point makes a line.
                       all.push_back(local ? tr->localPosition() : tr->position());
                       all.insert(all.end(), points.begin(), points.end());
                       *line = Measure(Polyline(all, type, resolution));
                   },
                   [tr, line, local](float k) {
                       glm::vec3 p = AlongPolyline(*line, k);
                       if (local) {
                           tr->SetLocalPosition(p);
                       } else {
                           tr->SetPosition(p);
                       }
                   }),
               &t.gameObject());
}

// No object's destruction ends this tween, so a caller whose callback captures something
// shorter-lived must kill the handle itself.
TweenPtr Value(float from, float to, float duration, std::function<void(float)> onValue) {
    return Run(std::make_shared<Tween>(duration, nullptr,
                                       [from, to, onValue = std::move(onValue)](float k) {
                                           if (onValue) onValue(from + (to - from) * k);
                                       }),
               nullptr);
}

// The wait is the tween's duration and nothing is applied. Killing it without `complete` drops the
// callback.
TweenPtr Delay(float seconds, std::function<void()> callback) {
    auto t = std::make_shared<Tween>(seconds, nullptr, nullptr);
    t->SetEase(Ease::Linear).OnComplete(std::move(callback));
    return Run(t, nullptr);
}

std::shared_ptr<Sequence> NewSequence() {
    auto s = std::make_shared<Sequence>();
    // Listed while still empty: with length 0 it would finish on its first tick.
    Engine::Current().tweens().Add(s);
    return s;
}

}  // namespace engine::Tweens
