/*
 * Maps type names to factories that build components, and holds the table of methods callable by
 * name. Registering a name again replaces its factory.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/TypeName.h"
#include "platform/scene/Component.h"
#include "platform/scene/MethodRegistry.h"

namespace engine {

// Creates components by type name, so templates can name their classes.
class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    void Register(std::string name, Factory factory) { factories_[std::move(name)] = std::move(factory); }
    template <class T>
    void Register() {
        // The hooks are set here because T is known only inside this lambda; a factory passed in
        // directly leaves all three hooks on unless it sets them itself, so the frame lists its
        // components for every pass.
        Register(std::string(TypeName<T>()), [] {
            auto c = std::make_unique<T>();
            c->hooks_ = FrameHooksOf<T>();
            return c;
        });
    }
    std::unique_ptr<Component> Create(std::string_view name) const {
        auto it = factories_.find(std::string(name));
        // An unknown name gives nullptr, which the caller must check.
        if (it == factories_.end()) return nullptr;
        return it->second();
    }
    bool Has(std::string_view name) const { return factories_.contains(std::string(name)); }

    // Methods that animation events may call.
    MethodRegistry& methods() { return methods_; }
    const MethodRegistry& methods() const { return methods_; }

private:
    MethodRegistry methods_;
    std::unordered_map<std::string, Factory> factories_;
};

}  // namespace engine
