#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/scene/Component.h"

// Hands the trigger events of its object's colliders to plain handlers, so a view can react to
// an object it does not own the class of.
class TriggerProxy : public engine::Component {
public:
    // Handlers in the order they were added; Add returns the id that removes one.
    class Callback {
    public:
        using Handler = std::function<void(engine::Collider&)>;
        int Add(Handler handler) {
            handlers_.emplace_back(++lastId_, std::move(handler));
            return lastId_;
        }
        void Remove(int id) {
            std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
        }
        void Clear() { handlers_.clear(); }
        bool empty() const { return handlers_.empty(); }
        void Invoke(engine::Collider& other) const {
            // A copy: a handler may remove itself or others while this runs. A view's proxy has
            // one handler, whose copy needs no list.
            if (handlers_.size() == 1) {
                Handler only = handlers_.front().second;
                only(other);
                return;
            }
            auto handlers = handlers_;
            for (const auto& [id, h] : handlers) h(other);
        }

    private:
        std::vector<std::pair<int, Handler>> handlers_;
        int lastId_ = 0;
    };

    void OnTriggerEnter(engine::Collider& other) override {
        if (!onTriggerEnter.empty()) onTriggerEnter.Invoke(other);
    }
    void OnTriggerExit(engine::Collider& other) override {
        if (!onTriggerExit.empty()) onTriggerExit.Invoke(other);
    }

    Callback onTriggerEnter;
    Callback onTriggerExit;
};
