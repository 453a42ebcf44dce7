#pragma once

#include <exception>
#include <set>
#include <string>
#include <string_view>
#include <tuple>

namespace engine {

class Component;

// Exceptions that escaped a component's callback. Each distinct failure (component, object,
// callback, message) is logged once; every one is counted, and a headless run ends non-zero.
class CallbackFaults {
public:
    void Report(const Component& component, std::string_view callback, std::string_view message);
    int count() const { return count_; }

private:
    std::set<std::tuple<std::string, std::string, std::string, std::string>> seen_;
    int count_ = 0;
};

// Runs one callback of `component`; an exception that escapes it is reported and the caller goes
// on with the next callback. The game code itself catches nothing.
template <class F>
void RunGuarded(CallbackFaults& faults, const Component& component, std::string_view callback, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        faults.Report(component, callback, e.what());
    } catch (...) {
        faults.Report(component, callback, "an exception that is not a std::exception");
    }
}

}  // namespace engine
