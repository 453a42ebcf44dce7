#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <variant>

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
    using Handle = std::coroutine_handle<promise_type>;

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
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitForSeconds w);
        std::suspend_always await_transform(WaitForSecondsRealtime w);
        std::suspend_always await_transform(WaitUntil w);
        std::suspend_always await_transform(RoutineHandle h);
        std::suspend_always await_transform(Routine&& nested);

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
// when started; then each Tick resumes those whose wait is over.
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
    bool Ready(const Routine::promise_type& p) const;
    // Resumes and reaps; returns false when the routine is gone.
    void Resume(std::uint64_t id);
    void Erase(std::uint64_t id);

    const Time& time_;
    std::map<std::uint64_t, Entry> entries_;
    std::uint64_t nextId_ = 1;
};

}  // namespace engine
