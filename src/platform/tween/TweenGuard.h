#pragma once

#include "platform/scene/Component.h"

namespace engine {

class GameObject;

// Sits on every object a tween animates; when the object goes, its tweens go with it, so no
// tween ever writes to a destroyed object.
class TweenGuard final : public Component {
public:
    static void Watch(GameObject& target);
    void OnDestroy() override;
};

}  // namespace engine
