#include "platform/prefs/SaveLock.h"

#if !defined(__EMSCRIPTEN__) && __has_include(<sys/file.h>)
#define FT_HAVE_FLOCK 1
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace engine {

std::filesystem::path SaveLock::LockFileOf(const std::filesystem::path& save) {
    std::filesystem::path lock = save;
    lock += ".lock";
    return lock;
}

#ifdef FT_HAVE_FLOCK

SaveLock::SaveLock(const std::filesystem::path& save) {
    std::filesystem::path file = LockFileOf(save);
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // A folder nobody may write: the lock file may still be there to read.
    if (fd_ < 0) fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) return;
    int rc = 0;
    do {
        rc = ::flock(fd_, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc == 0) {
        state_ = State::Held;
        return;
    }
    state_ = errno == EWOULDBLOCK ? State::InUse : State::Unlocked;
    ::close(fd_);
    fd_ = -1;
}

SaveLock::~SaveLock() {
    // Closing drops the lock; the file stays, so a waiting process never locks a removed name.
    if (fd_ >= 0) ::close(fd_);
}

#else

SaveLock::SaveLock(const std::filesystem::path&) {}
SaveLock::~SaveLock() = default;

#endif

}  // namespace engine
