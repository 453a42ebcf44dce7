/*
 * Puts at most one guard component on a watched object, whose destruction then kills the tweens
 * targeting it.
 */
#include "platform/tween/TweenGuard.h"

#include "platform/Engine.h"
#include "platform/scene/GameObject.h"

namespace engine {

void TweenGuard::Watch(GameObject& target) {
    if (!target.GetComponent<TweenGuard>()) target.AddComponent<TweenGuard>();
}

void TweenGuard::OnDestroy() {
    if (Engine::HasCurrent()) Engine::Current().tweens().KillTarget(&gameObject());
}

}  // namespace engine
