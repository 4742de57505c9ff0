#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace engine {

// Replaces a file so that a crash at any moment leaves either the old or the new contents:
// the bytes go to "<path>.tmp" in the same folder, which is synced, renamed over the target,
// and then the folder is synced so the rename itself survives a power cut.
class DurableFileWriter {
public:
    enum class Step { OpenTemporary, WriteChunk, SyncTemporary, Rename, SyncFolder };
    // Called before each step; for WriteChunk `offset` is the number of bytes already written.
    // Crash tests use it to stop the process at chosen points.
    using StepHook = std::function<void(Step step, std::size_t offset)>;

    static constexpr std::size_t kChunkSize = 1024;

    // Told of every file replaced; hosts whose storage needs one more step (the browser's
    // persistent storage) take it there.
    using WrittenHandler = std::function<void(const std::string& path)>;

    static bool write(const std::string& path, const void* bytes, std::size_t size);
    static void setWrittenHandler(WrittenHandler handler);
    static void setStepHookForTesting(StepHook hook);

    static std::string temporaryPathFor(const std::string& path) { return path + ".tmp"; }
};

}  // namespace engine
