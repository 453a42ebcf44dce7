#include "platform/routines/Routine.h"

#include <vector>

#include "platform/log/Log.h"
#include "platform/time/Time.h"

namespace engine {

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = std::monostate{};
    suspendedFrame = runner->time().frameCount();
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
    wait = GameUntil{runner->time().time() + w.seconds};
    suspendedFrame = runner->time().frameCount();
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    wait = RealUntil{runner->time().unscaledTime() + w.seconds};
    suspendedFrame = runner->time().frameCount();
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
    wait = std::move(w.condition);
    suspendedFrame = runner->time().frameCount();
    return {};
}

std::suspend_always Routine::promise_type::await_transform(RoutineHandle h) {
    wait = JoinTarget{h.id()};
    suspendedFrame = runner->time().frameCount();
    return {};
}

std::suspend_always Routine::promise_type::await_transform(Routine&& nested) {
    RoutineHandle h = runner->Start(std::move(nested));
    return await_transform(h);
}

RoutineRunner::~RoutineRunner() {
    for (auto& [id, e] : entries_) e.h.destroy();
}

RoutineHandle RoutineRunner::Start(Routine routine, const void* owner, std::string name) {
    Routine::Handle h = routine.release();
    if (!h) return {};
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
                return !w || w();
            } else {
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
    if (h.done() || it->second.stopRequested) Erase(id);
}

void RoutineRunner::Erase(std::uint64_t id) {
    auto it = entries_.find(id);
    if (it == entries_.end()) return;
    Routine::Handle h = it->second.h;
    entries_.erase(it);
    h.destroy();
}

void RoutineRunner::Tick() {
    std::vector<std::uint64_t> ids;
    ids.reserve(entries_.size());
    for (auto& [id, e] : entries_) ids.push_back(id);
    for (auto id : ids) {
        auto it = entries_.find(id);
        if (it == entries_.end()) continue;
        if (Ready(it->second.h.promise())) Resume(id);
    }
}

}  // namespace engine
