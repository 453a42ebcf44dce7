#pragma once

#include <string>
#include <utility>
#include <vector>

#include "framework/Send.h"

// Writes down the messages of the kinds it listens to, in the order they were sent.
class BusRecorder {
public:
    struct Message {
        SendType type;
        Payload payload;
    };

    template <SendType T>
    void Listen() {
        Send::RegisterMsg(T, BroadcastCallBack::Of<&BusRecorder::On<T>>(this));
    }

    std::vector<SendType> Types() const {
        std::vector<SendType> out;
        for (const auto& m : messages) out.push_back(m.type);
        return out;
    }
    int Count(SendType type) const {
        int n = 0;
        for (const auto& m : messages) n += m.type == type ? 1 : 0;
        return n;
    }
    const Message* Last(SendType type) const {
        for (auto it = messages.rbegin(); it != messages.rend(); ++it)
            if (it->type == type) return &*it;
        return nullptr;
    }
    void Clear() { messages.clear(); }

    std::vector<Message> messages;

private:
    template <SendType T>
    void On(const Payload& p) {
        messages.push_back({T, p});
    }
};
