#pragma once

#include <filesystem>

namespace engine {

// One game per save: an advisory lock on "<save>.lock" beside the save, held while this object
// lives. The system drops it when the process ends however it ends, so a lock left by a dead
// process never blocks. Builds without flock (the browser, where one page has one save) skip it.
class SaveLock {
public:
    enum class State {
        Held,      // this process holds the lock
        InUse,     // another process holds it
        Unlocked,  // no lock could be taken (a read-only folder); the save is not written there anyway
    };

    explicit SaveLock(const std::filesystem::path& save);
    ~SaveLock();
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    State state() const { return state_; }
    bool inUse() const { return state_ == State::InUse; }
    static std::filesystem::path LockFileOf(const std::filesystem::path& save);

    // What the player is told when the save is held by another game.
    static constexpr const char* kInUse = "The save is in use by another Farm Tower";

private:
    [[maybe_unused]] int fd_ = -1;  // unused where there is no flock (the browser)
    State state_ = State::Unlocked;
};

}  // namespace engine
