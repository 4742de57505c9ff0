#pragma once

#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/skeleton/QelSkeletonDataLoader.h"

class QelSkeletonData;

// Loads skeletons in the background: the atlas (textures) on the calling main thread, the
// skeleton file read and parsed on a worker, the result wrapped back on the main thread.
// Workers share nothing with the main thread but the files and their request's atlas.
class QelSkeletonAsyncLoader {
public:
    using Callback = std::function<void(const std::string& skeletonFile,
                                        const std::string& atlasFile, void* userData)>;
    struct Finished {
        std::string skeletonFile;
        std::string atlasFile;
        // Null when loading failed (already logged) or nothing needed loading.
        QelSkeletonData* data;
        void* userData;
        Callback callback;
    };

    QelSkeletonAsyncLoader() = default;
    // Waits for running workers; their results are dropped.
    ~QelSkeletonAsyncLoader();
    QelSkeletonAsyncLoader(const QelSkeletonAsyncLoader&) = delete;
    QelSkeletonAsyncLoader& operator=(const QelSkeletonAsyncLoader&) = delete;

    // `load` false: only the callback is wanted (the skeleton is already cached).
    void request(const std::string& skeletonFile, const std::string& atlasFile, void* userData,
                 Callback callback, bool load);
    // The requests whose worker is done, in request order; with `wait`, all of them.
    std::vector<Finished> takeFinished(bool wait);
    bool hasPending() const { return !_pending.empty(); }

private:
    struct Pending {
        std::string skeletonFile;
        std::string atlasFile;
        void* userData;
        Callback callback;
        bool atlasLoaded = false;
        QelSkeletonDataLoader::AtlasPart atlas;
        std::future<QelSkeletonDataLoader::SkeletonPart> skeleton;
    };

    static bool isDone(Pending& pending);
    static Finished finish(Pending& pending);

    std::vector<std::unique_ptr<Pending>> _pending;
};
