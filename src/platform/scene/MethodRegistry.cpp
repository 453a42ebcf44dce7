/*
 * Calls registered methods by name on an object's components, looked up by exact runtime type, so
 * a base class's registration does not cover derived classes.
 */
#include "platform/scene/MethodRegistry.h"

#include "platform/scene/GameObject.h"

namespace engine {

bool MethodRegistry::Invoke(GameObject& object, std::string_view name) const {
    bool any = false;
    const auto& list = object.components();
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i].get();
        auto type = methods_.find(std::type_index(typeid(*c)));
        if (type == methods_.end()) continue;
        auto m = type->second.find(name);
        if (m == type->second.end()) continue;
        // Set before the activity check: a disabled component with the method still yields true.
        any = true;
        if (c->isActiveAndEnabled()) m->second(*c);
    }
    return any;
}

}  // namespace engine
