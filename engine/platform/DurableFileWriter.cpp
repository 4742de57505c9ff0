/*
 * Replaces a file's contents in a fixed order: fill and sync a temporary file, keep the old copy
 * if asked, rename the temporary over the target, sync the folder. `write` drives the helpers and
 * removes the temporary when a step before or at the rename fails. The hook and the written
 * handler are process-wide globals, shared by all writes.
 */
#include "engine/platform/DurableFileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <utility>

#include "engine/base/Log.h"

namespace engine {

namespace {

constexpr const char* kTag = "DurableFileWriter";

DurableFileWriter::StepHook g_hook;
DurableFileWriter::WrittenHandler g_written;

void reach(DurableFileWriter::Step step, std::size_t offset = 0) {
    if (g_hook) g_hook(step, offset);
}

// Reads errno, so call it directly after the failing call. It returns false so that callers can
// log and return in one statement.
bool fail(const char* what, const std::string& path) {
    logError(kTag, "%s %s: %s", what, path.c_str(), std::strerror(errno));
    return false;
}

// Closes on every path out, including failures.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : _fd(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (_fd >= 0) ::close(_fd);
    }
    int get() const { return _fd; }
    // Closing can report a late write error, so callers that care close explicitly.
    bool close() { return ::close(std::exchange(_fd, -1)) == 0; }

private:
    int _fd;
};

// `write` may take fewer bytes than asked, so the offset advances by what was really written. With
// 2500 bytes and full writes, the chunks are 1024, 1024 and 452, at offsets 0, 1024 and 2048. An
// interrupted call is repeated at the same offset, which runs the hook again.
bool writeAll(int fd, const char* bytes, std::size_t size) {
    for (std::size_t offset = 0; offset < size;) {
        reach(DurableFileWriter::Step::WriteChunk, offset);
        const std::size_t chunk = std::min(DurableFileWriter::kChunkSize, size - offset);
        const ssize_t written = ::write(fd, bytes + offset, chunk);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        offset += static_cast<std::size_t>(written);
    }
    return true;
}

// Creates a temporary file of a unique name and fills it; `temporary` names it on return.
bool writeTemporary(const std::string& path, std::string& temporary, const void* bytes,
                    std::size_t size) {
    reach(DurableFileWriter::Step::OpenTemporary);
    std::string pattern = DurableFileWriter::temporaryPrefixFor(path) + "XXXXXX";
    FileDescriptor file(::mkostemp(pattern.data(), O_CLOEXEC));
    if (file.get() < 0) return fail("cannot create", pattern);
    // Set only once the file exists: an empty name tells `write` that there is nothing to unlink.
    temporary = pattern;
    // mkostemp creates the file for its owner alone (0600), and the rename would carry that mode
    // over to the target.
    if (::fchmod(file.get(), 0644) != 0) return fail("cannot set the mode of", temporary);
    if (!writeAll(file.get(), static_cast<const char*>(bytes), size)) {
        return fail("cannot write", temporary);
    }
    reach(DurableFileWriter::Step::SyncTemporary);
    // The bytes must reach the disk before the rename does; otherwise a power cut could leave the
    // target name on a file with missing contents.
    if (::fsync(file.get()) != 0) return fail("cannot sync", temporary);
    if (!file.close()) return fail("cannot close", temporary);
    return true;
}

// The current file becomes `previousPath` without ever leaving `path` missing: a hard link
// under a temporary name, renamed over the old copy.
void keepPrevious(const std::string& path, const std::string& previousPath) {
    reach(DurableFileWriter::Step::KeepPrevious);
    // On the first write of `path` there is no old file to keep.
    if (previousPath.empty() || ::access(path.c_str(), F_OK) != 0) return;
    // `link` refuses an existing name, so a leftover from an interrupted run is removed first.
    // Failures here are only logged, and the main write goes on.
    const std::string link = DurableFileWriter::temporaryPrefixFor(previousPath) + "link";
    ::unlink(link.c_str());
    if (::link(path.c_str(), link.c_str()) != 0) {
        fail("cannot keep the previous copy of", path);
        return;
    }
    if (::rename(link.c_str(), previousPath.c_str()) != 0) {
        fail("cannot keep the previous copy as", previousPath);
        ::unlink(link.c_str());
    }
}

bool syncFolderOf(const std::string& path) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // A bare name such as "save.dat" has no parent part, so the current folder is synced.
    const std::string folder = parent.empty() ? std::string(".") : parent.string();
    FileDescriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.get() < 0 || ::fsync(directory.get()) != 0) return fail("cannot sync", folder);
    return true;
}

}  // namespace

bool DurableFileWriter::write(const std::string& path, const void* bytes, std::size_t size,
                              const std::string& previousPath) {
    std::string temporary;
    if (!writeTemporary(path, temporary, bytes, size)) {
        if (!temporary.empty()) ::unlink(temporary.c_str());
        return false;
    }
    // Must come before the rename, while `path` still names the old contents.
    keepPrevious(path, previousPath);
    reach(Step::Rename);
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        fail("cannot replace", path);
        ::unlink(temporary.c_str());
        return false;
    }
    reach(Step::SyncFolder);
    // The new contents are in place either way; a failed folder sync only weakens durability.
    syncFolderOf(path);
    if (g_written) g_written(path);
    return true;
}

void DurableFileWriter::setWrittenHandler(WrittenHandler handler) {
    g_written = std::move(handler);
}

void DurableFileWriter::setStepHookForTesting(StepHook hook) {
    g_hook = std::move(hook);
}

}  // namespace engine
