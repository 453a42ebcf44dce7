#include "platform/animation/PoseDeferral.h"

#include <algorithm>

#include "platform/animation/Animator.h"
#include "platform/scene/GameObject.h"

namespace engine {

void PoseDeferral::SetEnabled(bool enabled) {
    if (!enabled) Apply();
    enabled_ = enabled;
}

void PoseDeferral::Apply() {
    // writing a picture-only curve runs no callbacks, but nothing is trusted to stay put
    while (!pending_.empty()) {
        flushing_.swap(pending_);
        for (Animator* a : flushing_)
            if (a) a->ApplyPendingPose();
        flushing_.clear();
    }
}

void PoseDeferral::ApplyAbove(const GameObject& object) {
    // from the top, in the order the frame steps them
    if (const GameObject* parent = object.parent()) ApplyAbove(*parent);
    for (const auto& c : object.components())
        if (auto* a = dynamic_cast<Animator*>(c.get())) a->ApplyPendingPose();
}

void PoseDeferral::Remove(Animator& animator) {
    auto it = std::find(pending_.begin(), pending_.end(), &animator);
    if (it != pending_.end()) pending_.erase(it);
    std::replace(flushing_.begin(), flushing_.end(), &animator, static_cast<Animator*>(nullptr));
}

}  // namespace engine
