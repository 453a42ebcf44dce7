#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>
#include "platform/core/Coroutine.h"

namespace engine {

class Time;
class RoutineRunner;

// Awaitables of a routine body.
struct WaitForSeconds {  // scaled game seconds
    float seconds;
};
struct WaitForSecondsRealtime {  // real seconds
    float seconds;
};
struct NextFrame {};
struct WaitUntil {
    std::function<bool()> condition;
};

// A started routine. Awaiting a handle waits (at least one frame) until that routine has ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::uint64_t id) : id_(id) {}
    std::uint64_t id() const { return id_; }
    bool valid() const { return id_ != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;

private:
    std::uint64_t id_ = 0;
};

// Work spread over frames: a coroutine that co_awaits the waits above, another routine's handle,
// or a fresh Routine (started at once, then waited for).
class Routine {
public:
    struct promise_type;
    using Handle = co::coroutine_handle<promise_type>;

    struct JoinTarget {
        std::uint64_t id;
    };
    struct RealUntil {
        double at;
    };
    struct GameUntil {
        double at;
    };
    using Wait = std::variant<std::monostate, GameUntil, RealUntil, std::function<bool()>, JoinTarget>;

    struct promise_type {
        Wait wait;
        std::int64_t suspendedFrame = 0;
        RoutineRunner* runner = nullptr;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        co::suspend_always await_transform(NextFrame);
        co::suspend_always await_transform(WaitForSeconds w);
        co::suspend_always await_transform(WaitForSecondsRealtime w);
        co::suspend_always await_transform(WaitUntil w);
        co::suspend_always await_transform(RoutineHandle h);
        co::suspend_always await_transform(Routine&& nested);

        std::exception_ptr error;
    };

    Routine(Routine&& other) noexcept : h_(std::exchange(other.h_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (h_) h_.destroy();
            h_ = std::exchange(other.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }

private:
    friend class RoutineRunner;
    explicit Routine(Handle h) : h_(h) {}
    Handle release() { return std::exchange(h_, {}); }
    Handle h_;
};

// Resumes routines between frames on the main thread. A routine runs at once up to its first wait
// when started; then each Tick resumes those whose wait is over, in the order they were started.
// Routines waiting for a time sleep in a queue by wake time and are not looked at before it;
// the others (next frame, a condition, another routine) are checked every Tick.
class RoutineRunner {
public:
    explicit RoutineRunner(const Time& time) : time_(time) {}
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    RoutineHandle Start(Routine routine, const void* owner = nullptr, std::string name = {});
    void Stop(RoutineHandle handle);
    // Stops every routine of `owner` started under `name`.
    void Stop(const void* owner, std::string_view name);
    void StopAll(const void* owner);
    bool IsRunning(RoutineHandle handle) const { return entries_.contains(handle.id()); }
    std::size_t Count() const { return entries_.size(); }

    void Tick();

    const Time& time() const { return time_; }

private:
    struct Entry {
        Routine::Handle h;
        const void* owner;
        std::string name;
        bool running = false;
        bool stopRequested = false;
    };
    struct Sleeper {
        double at;
        std::uint64_t id;
        // The earliest on top of a std heap; by start order among equal times.
        friend bool operator<(const Sleeper& a, const Sleeper& b) {
            return a.at != b.at ? a.at > b.at : a.id > b.id;
        }
    };
    bool Ready(const Routine::promise_type& p) const;
    // Resumes and reaps; a routine still there afterwards is filed by its new wait.
    void Resume(std::uint64_t id);
    void Erase(std::uint64_t id);
    // Into the game-time or real-time queue, or among those checked every Tick.
    void File(std::uint64_t id, const Routine::promise_type& p);
    static void Wake(std::vector<Sleeper>& queue, double now, std::vector<std::uint64_t>& out);

    const Time& time_;
    std::map<std::uint64_t, Entry> entries_;
    std::vector<std::uint64_t> watched_;
    std::vector<Sleeper> gameSleepers_;  // heaps
    std::vector<Sleeper> realSleepers_;
    std::vector<std::uint64_t> scratch_;
    std::uint64_t nextId_ = 1;
};

}  // namespace engine
