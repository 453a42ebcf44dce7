#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/SendType.h"
#include "framework/Singleton.h"

// A message's data: positional, dynamically typed items. Items are int, std::int64_t (a "long"),
// double, float, bool, a game enumeration, glm::vec3, std::string or a pointer to a game object.
using Payload = std::vector<std::any>;

// Reads item `index` as `T`. A missing position or another type throws (std::out_of_range,
// std::bad_any_cast); the bus lets that reach the sender.
template <class T>
const T& Arg(const Payload& payload, std::size_t index) {
    return std::any_cast<const T&>(payload.at(index));
}

namespace send_detail {
template <class M>
struct MemberOf;
template <class C>
struct MemberOf<void (C::*)(const Payload&)> {
    using type = C;
};
template <class C>
struct MemberOf<void (C::*)(const Payload&) const> {
    using type = const C;
};
// One address per operation: the operation's identity, immune to identical-code folding.
template <auto M>
inline constexpr char kOperationTag = 0;
}  // namespace send_detail

// A handler bound to one object and one of its operations. Two handlers are equal when both match.
//   Send::RegisterMsg(SendType::GoldChange, BroadcastCallBack::Of<&TopPanel::OnGoldChange>(this));
class BroadcastCallBack {
public:
    template <auto M>
    static BroadcastCallBack Of(typename send_detail::MemberOf<decltype(M)>::type* object) {
        using C = typename send_detail::MemberOf<decltype(M)>::type;
        return BroadcastCallBack(object, &send_detail::kOperationTag<M>, [](const void* o, const Payload& p) {
            (static_cast<C*>(const_cast<void*>(o))->*M)(p);
        });
    }

    void operator()(const Payload& payload) const { call_(object_, payload); }
    friend bool operator==(const BroadcastCallBack& a, const BroadcastCallBack& b) {
        return a.object_ == b.object_ && a.operation_ == b.operation_;
    }
    const void* object() const { return object_; }

private:
    using Call = void (*)(const void*, const Payload&);
    BroadcastCallBack(const void* object, const void* operation, Call call)
        : object_(object), operation_(operation), call_(call) {}
    const void* object_;
    const void* operation_;
    Call call_;
};

// A synchronous bus keyed by the enumeration T; one per concrete bus class K.
template <class T, class K>
class BaseSend : public Singleton<K> {
public:
    class Subscription;

    BaseSend() = default;
    BaseSend(const BaseSend&) = delete;
    BaseSend& operator=(const BaseSend&) = delete;

    void BaseRegisterMsg(T _type, const BroadcastCallBack& _callback) {
        auto& list = broadcastTable[_type];
        for (const auto& h : list)
            if (h == _callback) return;
        list.push_back(_callback);
    }

    void BaseUnregisterMsg(T _type, const BroadcastCallBack& _callback) {
        auto it = broadcastTable.find(_type);
        if (it == broadcastTable.end()) return;
        auto& list = it->second;
        for (auto h = list.begin(); h != list.end(); ++h)
            if (*h == _callback) {
                list.erase(h);
                return;
            }
    }

    // Registers as BaseRegisterMsg does; the handle unregisters when it is dropped or reset.
    [[nodiscard]] Subscription BaseSubscribe(T _type, const BroadcastCallBack& _callback) {
        BaseRegisterMsg(_type, _callback);
        return Subscription(*this, _type, _callback);
    }

    // Every handler registered when the send starts runs, in registration order, even one removed
    // meanwhile; handlers added meanwhile wait for the next send. Nothing is caught.
    void BaseSendMsg(T _type, const Payload& _objs) {
        const auto* handlers = HandlersOf(_type);
        if (!handlers) return;
        Nest nest(*this);
        Dispatch(*handlers, nest.frame, _objs);
    }

    // BaseSendMsg with the items built in place: a send that nobody hears builds nothing, and the
    // lists are reused from one send to the next, so a busy frame allocates nothing for its sends.
    template <class... Items>
    void BaseSendItems(T _type, Items&&... items) {
        const auto* handlers = HandlersOf(_type);
        if (!handlers) return;
        Nest nest(*this);
        Payload& payload = nest.frame.payload;
        (payload.emplace_back(std::forward<Items>(items)), ...);
        Dispatch(*handlers, nest.frame, payload);
    }

    std::unordered_map<T, std::vector<BroadcastCallBack>> broadcastTable;

private:
    // The lists of one send in progress; a handler's own send takes the next one.
    struct Frame {
        std::vector<BroadcastCallBack> snapshot;
        Payload payload;
    };
    // Takes the frame of this nesting depth and empties it again when the send ends (or throws).
    struct Nest {
        explicit Nest(BaseSend& bus) : bus_(bus), frame(bus.TakeFrame()) {}
        ~Nest() {
            frame.snapshot.clear();
            frame.payload.clear();
            --bus_.depth_;
        }
        Nest(const Nest&) = delete;
        Nest& operator=(const Nest&) = delete;
        BaseSend& bus_;
        Frame& frame;
    };

    const std::vector<BroadcastCallBack>* HandlersOf(T _type) const {
        auto it = broadcastTable.find(_type);
        return it == broadcastTable.end() || it->second.empty() ? nullptr : &it->second;
    }
    Frame& TakeFrame() {
        if (depth_ == frames_.size()) frames_.push_back(std::make_unique<Frame>());
        return *frames_[depth_++];
    }
    static void Dispatch(const std::vector<BroadcastCallBack>& handlers, Frame& frame,
                         const Payload& payload) {
        frame.snapshot.assign(handlers.begin(), handlers.end());
        for (const auto& handler : frame.snapshot) handler(payload);
    }

    std::vector<std::unique_ptr<Frame>> frames_;
    std::size_t depth_ = 0;
    // Expires with the bus, so a handle that outlives it (at shutdown, or after a test's reset)
    // does nothing rather than touch freed memory or a newer bus.
    std::shared_ptr<const char> alive_ = std::make_shared<const char>('\0');
};

// One registration on one bus, owned: move-only, and dropping or resetting it unregisters the
// handler. An empty (default or moved-from) handle does nothing.
template <class T, class K>
class BaseSend<T, K>::Subscription {
public:
    Subscription() = default;
    Subscription(Subscription&& other) noexcept { Take(other); }
    Subscription& operator=(Subscription&& other) noexcept {
        if (this == &other) return *this;
        // Subscribing again to what this handle holds registered nothing new (the bus ignores
        // duplicates), so keep the registration instead of ending it.
        if (SameAs(other)) {
            other.Release();
            return *this;
        }
        reset();
        Take(other);
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { reset(); }

    void reset() {
        if (!callback_) return;
        if (!alive_.expired()) bus_->BaseUnregisterMsg(type_, *callback_);
        Release();
    }
    bool active() const { return callback_.has_value() && !alive_.expired(); }

private:
    friend class BaseSend;
    Subscription(BaseSend& bus, T type, const BroadcastCallBack& callback)
        : bus_(&bus), alive_(bus.alive_), type_(type), callback_(callback) {}

    bool SameAs(const Subscription& other) const {
        return callback_ && other.callback_ && *callback_ == *other.callback_ && type_ == other.type_ &&
               bus_ == other.bus_ && !alive_.owner_before(other.alive_) && !other.alive_.owner_before(alive_);
    }
    void Take(Subscription& other) {
        bus_ = other.bus_;
        alive_ = std::move(other.alive_);
        type_ = other.type_;
        callback_ = other.callback_;
        other.Release();
    }
    void Release() {
        bus_ = nullptr;
        alive_.reset();
        callback_.reset();
    }

    BaseSend* bus_ = nullptr;
    std::weak_ptr<const char> alive_;
    T type_{};
    std::optional<BroadcastCallBack> callback_;
};

// The game's bus.
class Send : public BaseSend<SendType, Send> {
public:
    static void RegisterMsg(SendType _type, const BroadcastCallBack& _callback) {
        Instance().BaseRegisterMsg(_type, _callback);
    }
    static void UnregisterMsg(SendType _type, const BroadcastCallBack& _callback) {
        Instance().BaseUnregisterMsg(_type, _callback);
    }
    // RegisterMsg with its UnregisterMsg owned by the returned handle, held as a member:
    //   sub_ = Send::Subscribe(SendType::GoldChange, BroadcastCallBack::Of<&TopPanel::OnGold>(this));
    [[nodiscard]] static Subscription Subscribe(SendType _type, const BroadcastCallBack& _callback) {
        return Instance().BaseSubscribe(_type, _callback);
    }
    template <class... Items>
    static void SendMsg(SendType _type, Items&&... items) {
        Instance().BaseSendItems(_type, Item(std::forward<Items>(items))...);
    }

private:
    template <class V>
    static std::any Item(V&& value) {
        using D = std::decay_t<V>;
        if constexpr (std::is_same_v<D, const char*> || std::is_same_v<D, char*>) {
            return std::string(value);  // text literals travel as std::string
        } else {
            return std::any(std::forward<V>(value));
        }
    }
};
