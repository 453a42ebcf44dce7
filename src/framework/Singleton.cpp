/*
 * Keeps the process-wide list of reset callbacks and runs them newest first.
 */
#include "framework/Singleton.h"

#include <vector>

namespace singletons {

namespace {
std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}
}  // namespace

void OnReset(std::function<void()> reset) {
    Resets().push_back(std::move(reset));
}

void ResetAll() {
    // The list is emptied before the callbacks run, so one registered during a reset waits for the
    // next ResetAll.
    auto resets = std::move(Resets());
    Resets().clear();
    for (auto it = resets.rbegin(); it != resets.rend(); ++it) (*it)();
}

}  // namespace singletons
