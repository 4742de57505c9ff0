#pragma once

#include <string>

namespace engine {

// An exclusive advisory lock (flock) on a lock file, created when missing and held while the
// object lives, so two processes do not both write the files it guards.
class FileLock {
public:
    enum class Result { Held, TakenByAnother, Unavailable };

    FileLock() = default;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock() { release(); }

    // Unavailable when the lock file cannot be opened (its folder may not exist yet).
    Result acquire(const std::string& path);
    void release();
    bool isHeld() const { return _fd >= 0; }

private:
    int _fd = -1;
};

}  // namespace engine
