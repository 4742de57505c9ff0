#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace engine {

// Replaces a file so that a crash at any moment leaves either the old or the new contents:
// the bytes go to a temporary file of a unique name in the same folder ("<path>.tmp.XXXXXX", so
// two processes never share one), which is synced, renamed over the target, and then the folder
// is synced so the rename itself survives a power cut. On request the replaced contents are kept
// as a second file (hard-linked, then renamed into place), so a later damage of the target
// loses at most one write.
class DurableFileWriter {
public:
    enum class Step { OpenTemporary, WriteChunk, SyncTemporary, KeepPrevious, Rename, SyncFolder };
    // Called before each step; for WriteChunk `offset` is the number of bytes already written.
    // Crash tests use it to stop the process at chosen points.
    using StepHook = std::function<void(Step step, std::size_t offset)>;

    static constexpr std::size_t kChunkSize = 1024;

    // Told of every file replaced; hosts whose storage needs one more step (the browser's
    // persistent storage) take it there.
    using WrittenHandler = std::function<void(const std::string& path)>;

    // With `previousPath`, the file being replaced (when there is one) becomes that file.
    static bool write(const std::string& path, const void* bytes, std::size_t size,
                      const std::string& previousPath = {});
    static void setWrittenHandler(WrittenHandler handler);
    static void setStepHookForTesting(StepHook hook);

    // Temporary files of `path` start with this.
    static std::string temporaryPrefixFor(const std::string& path) { return path + ".tmp."; }
};

}  // namespace engine
