#pragma once

#include <functional>
#include <future>
#include <memory>
#include <utility>

namespace engine {

// A piece of work that needs nothing of the caller's state while it runs, done on a thread of its
// own until the caller asks for it; where the system has no threads (the browser build), it is done
// when asked for. The thread starts on another processor than the caller's: a new thread otherwise
// waits on the caller's processor until the caller's time slice ends, which for work of a
// millisecond or two means one after the other.
class SideThread {
public:
    explicit SideThread(std::function<void()> work);
    ~SideThread();  // waits for the work
    SideThread(const SideThread&) = delete;
    SideThread& operator=(const SideThread&) = delete;
    void Join();

private:
    struct State;
    std::unique_ptr<State> state_;
};

template <class T>
class SideTask {
public:
    explicit SideTask(std::function<T()> work)
        : task_(std::move(work)), result_(task_.get_future()), thread_([this] { task_(); }) {}
    // The work's result, or what it threw.
    T Get() {
        thread_.Join();
        return result_.get();
    }

private:
    std::packaged_task<T()> task_;
    std::future<T> result_;
    SideThread thread_;  // last: it starts once the rest is made, and is joined before they go
};

}  // namespace engine
