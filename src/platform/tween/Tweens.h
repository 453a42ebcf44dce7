#pragma once

#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <vector>

#include "platform/tween/Tween.h"

namespace engine {

class Transform;
class CanvasGroup;
class Graphic;

enum class PathType { Linear, CatmullRom };

// Starts tweens on the current engine's runner. Each returns its handle, already running; start
// values are read when the tween begins (after its delay).
namespace Tweens {
TweenPtr Move(Transform& t, glm::vec3 to, float duration);
TweenPtr LocalMove(Transform& t, glm::vec3 to, float duration);
// One axis of the local position: 0 x, 1 y, 2 z.
TweenPtr LocalMoveAxis(Transform& t, int axis, float to, float duration);
TweenPtr Scale(Transform& t, glm::vec3 to, float duration);
TweenPtr Scale(Transform& t, float to, float duration);
// Local Euler angles in degrees.
TweenPtr Rotate(Transform& t, glm::vec3 to, float duration);
TweenPtr Fade(CanvasGroup& group, float to, float duration);
// The alpha of an image's or a text's colour.
TweenPtr Fade(Graphic& graphic, float to, float duration);
// Through `points` from where the object is; `resolution` samples per segment for Catmull-Rom.
TweenPtr Path(Transform& t, std::vector<glm::vec3> points, float duration, PathType type = PathType::Linear,
              int resolution = 10, bool local = false);
TweenPtr Value(float from, float to, float duration, std::function<void(float)> onValue);
// A callback after `seconds`.
TweenPtr Delay(float seconds, std::function<void()> callback);
// An empty sequence, running; fill it before the next frame. Tweens put into it leave the
// runner and play on its timeline.
std::shared_ptr<Sequence> NewSequence();

// Position along a path (point 0 is the start), for a fraction of its length in [0, 1].
glm::vec3 SamplePath(const std::vector<glm::vec3>& points, float fraction, PathType type, int resolution);
}  // namespace Tweens

}  // namespace engine
