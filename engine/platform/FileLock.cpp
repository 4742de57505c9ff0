/*
 * Holds a lock through an open descriptor: `_fd` is set only once flock succeeds. `acquire` first
 * drops any lock already held, even if the new attempt then fails.
 */
#include "engine/platform/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace engine {

FileLock::Result FileLock::acquire(const std::string& path) {
    release();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return Result::Unavailable;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved before `close`, which may change errno.
        const bool taken = errno == EWOULDBLOCK;
        ::close(fd);
        return taken ? Result::TakenByAnother : Result::Unavailable;
    }
    _fd = fd;
    return Result::Held;
}

void FileLock::release() {
    if (_fd < 0) return;
    ::close(_fd);  // closing drops the lock
    _fd = -1;
}

}  // namespace engine
