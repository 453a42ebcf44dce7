#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "platform/scene/Component.h"

namespace engine {

class GameObject;

// Methods that data (animation events) may call by name, per component type.
class MethodRegistry {
public:
    template <class T>
    void Register(std::string name, void (T::*method)()) {
        static_assert(std::is_base_of_v<Component, T>);
        methods_[std::type_index(typeid(T))][std::move(name)] = [method](Component& c) {
            (static_cast<T&>(c).*method)();
        };
    }
    // Calls `name` on every active and enabled component of the object that has it; false when
    // none has.
    bool Invoke(GameObject& object, std::string_view name) const;

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Table = std::unordered_map<std::string, std::function<void(Component&)>, Hash, std::equal_to<>>;
    std::unordered_map<std::type_index, Table> methods_;
};

}  // namespace engine
