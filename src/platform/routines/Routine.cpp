/*
 * Every co_await in a routine body goes through an await_transform, which leaves the wait and the
 * current frame in the promise for the runner to read once the coroutine has suspended. Start
 * enters the routine in entries_ and resumes it; Resume then erases it or files its id in watched_
 * or one of the sleeper heaps. Tick gathers the due ids, asks Ready, and resumes or files each
 * again. Only entries_ tells what is alive: the lists hold bare ids that may outlast their
 * routine.
 */
#include "platform/routines/Routine.h"

#include <algorithm>
#include <vector>

#include "platform/log/Log.h"
#include "platform/time/Time.h"

namespace engine {

co::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = std::monostate{};
    suspendedFrame = runner->time().frameCount();
    return {};
}

co::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
    // The deadline is fixed here, at the co_await: at game time 10.0 a wait of 0.5 gives 10.5. A
    // wait of zero is due at once, yet Ready still holds it until a later frame.
    wait = GameUntil{runner->time().time() + w.seconds};
    suspendedFrame = runner->time().frameCount();
    return {};
}

co::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    wait = RealUntil{runner->time().unscaledTime() + w.seconds};
    suspendedFrame = runner->time().frameCount();
    return {};
}

co::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
    wait = std::move(w.condition);
    suspendedFrame = runner->time().frameCount();
    return {};
}

co::suspend_always Routine::promise_type::await_transform(RoutineHandle h) {
    wait = JoinTarget{h.id()};
    suspendedFrame = runner->time().frameCount();
    return {};
}

co::suspend_always Routine::promise_type::await_transform(Routine&& nested) {
    // Start runs the nested routine up to its first wait before this returns. If it has already
    // ended, or was empty (handle 0, an id no entry has), the join is over at the next frame.
    RoutineHandle h = runner->Start(std::move(nested));
    return await_transform(h);
}

RoutineRunner::~RoutineRunner() {
    for (auto& [id, e] : entries_) e.h.destroy();
}

RoutineHandle RoutineRunner::Start(Routine routine, const void* owner, std::string name) {
    Routine::Handle h = routine.release();
    if (!h) return {};
    // Must be set before the first resume, as the await_transforms reach the clock through it.
    h.promise().runner = this;
    std::uint64_t id = nextId_++;
    entries_.emplace(id, Entry{h, owner, std::move(name)});
    Resume(id);
    return RoutineHandle(id);
}

void RoutineRunner::Stop(RoutineHandle handle) {
    auto it = entries_.find(handle.id());
    if (it == entries_.end()) return;
    if (it->second.running) {
        it->second.stopRequested = true;  // it is on the stack; reaped when it suspends
        return;
    }
    Erase(handle.id());
}

void RoutineRunner::Stop(const void* owner, std::string_view name) {
    // Ids are gathered first because Stop may erase from entries_, which would break the loop over
    // it.
    std::vector<std::uint64_t> ids;
    for (auto& [id, e] : entries_)
        if (e.owner == owner && e.name == name) ids.push_back(id);
    for (auto id : ids) Stop(RoutineHandle(id));
}

void RoutineRunner::StopAll(const void* owner) {
    std::vector<std::uint64_t> ids;
    for (auto& [id, e] : entries_)
        if (e.owner == owner) ids.push_back(id);
    for (auto id : ids) Stop(RoutineHandle(id));
}

bool RoutineRunner::Ready(const Routine::promise_type& p) const {
    if (p.suspendedFrame >= time_.frameCount()) return false;  // never twice in the frame it waited
    return std::visit(
        [this](const auto& w) -> bool {
            using W = std::decay_t<decltype(w)>;
            if constexpr (std::is_same_v<W, std::monostate>) {
                return true;
            } else if constexpr (std::is_same_v<W, Routine::GameUntil>) {
                return time_.time() >= w.at;
            } else if constexpr (std::is_same_v<W, Routine::RealUntil>) {
                return time_.unscaledTime() >= w.at;
            } else if constexpr (std::is_same_v<W, std::function<bool()>>) {
                // An empty condition counts as met; calling an empty std::function would throw.
                return !w || w();
            } else {
                // Ids only count up, so a missing id means that routine has ended. A nested
                // routine has a higher id than its parent: if 6 ends in a Tick, its parent 5 was
                // already checked and goes on in the next one.
                return !entries_.contains(w.id);
            }
        },
        p.wait);
}

void RoutineRunner::Resume(std::uint64_t id) {
    auto it = entries_.find(id);
    Routine::Handle h = it->second.h;
    it->second.running = true;
    h.resume();
    it = entries_.find(id);  // the map may have grown while it ran
    it->second.running = false;
    if (h.promise().error) {
        try {
            std::rethrow_exception(h.promise().error);
        } catch (const std::exception& e) {
            Log::Error("Routine " + it->second.name + " failed: " + e.what());
        } catch (...) {
            Log::Error("Routine " + it->second.name + " failed");
        }
        Erase(id);
        return;
    }
    // final_suspend keeps a finished coroutine suspended, so done() can still be asked and Erase
    // has to free the frame.
    if (h.done() || it->second.stopRequested) {
        Erase(id);
        return;
    }
    File(id, h.promise());
}

void RoutineRunner::File(std::uint64_t id, const Routine::promise_type& p) {
    if (auto* w = std::get_if<Routine::GameUntil>(&p.wait)) {
        gameSleepers_.push_back({w->at, id});
        std::push_heap(gameSleepers_.begin(), gameSleepers_.end());
    } else if (auto* r = std::get_if<Routine::RealUntil>(&p.wait)) {
        realSleepers_.push_back({r->at, id});
        std::push_heap(realSleepers_.begin(), realSleepers_.end());
    } else {
        watched_.push_back(id);
    }
}

void RoutineRunner::Wake(std::vector<Sleeper>& queue, double now, std::vector<std::uint64_t>& out) {
    // Time stands still within a Tick, so what is due now is all that can be.
    while (!queue.empty() && queue.front().at <= now) {
        // The reversed operator< keeps the earliest sleeper in front: with wake times 2.0, 3.5 and
        // 5.0 and now at 3.5, the first two leave and 5.0 stays.
        out.push_back(queue.front().id);
        std::pop_heap(queue.begin(), queue.end());
        queue.pop_back();
    }
}

void RoutineRunner::Erase(std::uint64_t id) {
    auto it = entries_.find(id);
    if (it == entries_.end()) return;
    Routine::Handle h = it->second.h;
    // The entry goes before the frame, since destroy() runs the destructors of the body's locals;
    // one that calls Stop on this id then finds nothing to destroy twice.
    entries_.erase(it);
    h.destroy();
}

void RoutineRunner::Tick() {
    // Those waiting when the Tick began that can be ready now, in start order; routines started
    // meanwhile wait for the next Tick, as every routine waits at least one frame.
    std::vector<std::uint64_t> due;
    due.swap(scratch_);
    due.clear();
    // watched_ is left with an empty buffer, so whatever is filed during the loop waits there for
    // the next Tick.
    due.swap(watched_);
    Wake(gameSleepers_, time_.time(), due);
    Wake(realSleepers_, time_.unscaledTime(), due);
    std::sort(due.begin(), due.end());
    for (auto id : due) {
        auto it = entries_.find(id);
        if (it == entries_.end()) continue;  // stopped
        if (Ready(it->second.h.promise())) {
            Resume(id);
        } else {
            // Its id was taken out of its list above, so without filing it again the routine would
            // never be looked at. This also catches a sleeper that came due within the frame it
            // began to wait.
            File(id, it->second.h.promise());
        }
    }
    due.clear();
    if (scratch_.capacity() < due.capacity()) scratch_.swap(due);
}

}  // namespace engine
