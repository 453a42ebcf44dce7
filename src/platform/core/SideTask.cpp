/*
 * Runs one function beside the caller in one of three ways: a raw pthread on glibc Linux, where
 * the processor set can be chosen before the start, deferred to Join in a browser build without
 * threads, and std::thread elsewhere. The pthread reads its work through a pointer into the
 * heap-held State, so the destructor joins before State is freed.
 */
#include "platform/core/SideTask.h"

#if defined(__linux__) && defined(__GLIBC__)
#include <pthread.h>
#include <sched.h>
#define FT_SIDE_PTHREAD 1
#elif defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define FT_SIDE_INLINE 1
#else
#include <thread>
#endif

namespace engine {

struct SideThread::State {
    std::function<void()> work;
    bool joined = false;
#if defined(FT_SIDE_PTHREAD)
    pthread_t thread{};
    bool started = false;
#elif !defined(FT_SIDE_INLINE)
    std::thread thread;
#endif
};

#if defined(FT_SIDE_PTHREAD)
namespace {
void* RunWork(void* state) {
    static_cast<std::function<void()>*>(state)->operator()();
    return nullptr;
}
}  // namespace
#endif

SideThread::SideThread(std::function<void()> work) : state_(std::make_unique<State>()) {
    state_->work = std::move(work);
#if defined(FT_SIDE_PTHREAD)
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    cpu_set_t allowed, others;
    int here = sched_getcpu();
    if (here >= 0 && sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
        CPU_ZERO(&others);
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
            if (cpu != here && CPU_ISSET(cpu, &allowed)) CPU_SET(cpu, &others);
        // With processors 0-3 allowed and the caller on 2, the thread gets 0, 1 and 3. When the
        // caller's is the only one, the attribute stays unset, since a thread cannot start on an
        // empty set.
        if (CPU_COUNT(&others) > 0) pthread_attr_setaffinity_np(&attr, sizeof others, &others);
    }
    state_->started = pthread_create(&state_->thread, &attr, RunWork, &state_->work) == 0;
    pthread_attr_destroy(&attr);
    if (!state_->started) {  // no thread to be had: the work is done here and now
        state_->work();
        // Keeps Join from waiting on a handle that was never filled in.
        state_->joined = true;
    }
#elif !defined(FT_SIDE_INLINE)
    state_->thread = std::thread(state_->work);
#endif
}

SideThread::~SideThread() {
    Join();
}

void SideThread::Join() {
    if (state_->joined) return;
    // Set before the work runs inline, so work that throws is not run again by the destructor.
    state_->joined = true;
#if defined(FT_SIDE_PTHREAD)
    pthread_join(state_->thread, nullptr);
#elif defined(FT_SIDE_INLINE)
    state_->work();
#else
    state_->thread.join();
#endif
}

}  // namespace engine
