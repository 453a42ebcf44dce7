#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "framework/Util.h"
#include "ui/UiClick.h"

// The click handlers a window adds while it is open (each with the click sound), removed together
// when it closes.
class ButtonHandlers {
public:
    ButtonHandlers() = default;
    ButtonHandlers(const ButtonHandlers&) = delete;
    ButtonHandlers& operator=(const ButtonHandlers&) = delete;
    // Nothing is removed here: at teardown the buttons may already be gone.
    ~ButtonHandlers() = default;

    void Add(engine::Button* button, std::function<void()> handler) {
        if (!button) return;
        added_.emplace_back(button, AddClickListener(button, std::move(handler)));
    }
    void Clear() {
        for (auto& [button, id] : added_) Util::RemoveListener(button, id);
        added_.clear();
    }
    bool empty() const { return added_.empty(); }

private:
    std::vector<std::pair<engine::Button*, int>> added_;
};
