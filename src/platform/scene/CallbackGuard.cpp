/*
 * Counts and logs exceptions that escaped component callbacks. A failure is keyed by type, object
 * name, callback and message, so an Update throwing the same text for 600 frames adds 600 to the
 * count but one log line.
 */
#include "platform/scene/CallbackGuard.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/log/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace engine {

namespace {

std::string TypeName(const Component& c) {
    const char* mangled = typeid(c).name();
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                      &std::free);
    // The demangler allocates with malloc, hence the free deleter; the returned string copies the
    // text before that buffer goes.
    return status == 0 && plain ? plain.get() : mangled;
}

}  // namespace

void CallbackFaults::Report(const Component& component, std::string_view callback, std::string_view message) {
    ++count_;
    std::string type = TypeName(component);
    std::string object = component.gameObject().name();
    auto [it, added] = seen_.emplace(type, object, std::string(callback), std::string(message));
    if (!added) return;
    Log::Error(std::string(callback) + " of " + type + " on \"" + object +
               "\" failed: " + std::string(message) + " (the frame goes on; repeats are not logged)");
}

}  // namespace engine
