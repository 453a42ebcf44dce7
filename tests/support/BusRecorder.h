/*
 * Subscribes to message kinds on Send and appends a copy of each message received to one list,
 * which tests then query by kind or order. Both Listen forms feed that list, so messages of
 * different kinds keep their relative order.
 */
#pragma once

#include <initializer_list>
#include <memory>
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
    // The same for kinds chosen at run time.
    void Listen(std::initializer_list<SendType> types) {
        for (SendType t : types) {
            // The callback is made from the Ear's address, so each Ear lives on the heap and stays
            // put when ears_ grows.
            auto ear = std::make_unique<Ear>(Ear{t, this});
            Send::RegisterMsg(t, BroadcastCallBack::Of<&Ear::On>(ear.get()));
            ears_.push_back(std::move(ear));
        }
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
    // Searches from the newest back; null when none was recorded. The pointer can go stale once
    // another message arrives or Clear runs.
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
    struct Ear {
        SendType type;
        BusRecorder* recorder;
        void On(const Payload& p) { recorder->messages.push_back({type, p}); }
    };
    std::vector<std::unique_ptr<Ear>> ears_;
};
