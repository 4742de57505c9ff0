/*
 * Queues skeleton loads and hands back those that are ready. request loads the atlas at once and
 * starts the skeleton read as a future; takeFinished collects the ready requests and finish joins
 * the two parts. A request without a future, because nothing was to be loaded or the atlas failed,
 * counts as done and comes back with null data.
 */
#include "toolkit/skeleton/QelSkeletonAsyncLoader.h"

#include <chrono>

#include "engine/base/Threading.h"
#include "toolkit/skeleton/QelSkeletonData.h"

QelSkeletonAsyncLoader::~QelSkeletonAsyncLoader() {
    // Workers use their request's loader through a plain pointer, so they must end before the
    // atlases are freed.
    for (auto& pending : _pending) {
        if (pending->skeleton.valid()) pending->skeleton.wait();
    }
}

void QelSkeletonAsyncLoader::request(const std::string& skeletonFile, const std::string& atlasFile,
                                     void* userData, Callback callback, bool load) {
    auto pending = std::make_unique<Pending>();
    pending->skeletonFile = skeletonFile;
    pending->atlasFile = atlasFile;
    pending->userData = userData;
    pending->callback = std::move(callback);
    if (load) {
        pending->atlasLoaded =
            QelSkeletonDataLoader::loadAtlas(skeletonFile, atlasFile, pending->atlas);
    }
    if (pending->atlasLoaded) {
        // The pointer stays good when the request moves into _pending, since the loader lives on
        // the heap.
        spine::AtlasAttachmentLoader* loader = pending->atlas.loader.get();
        // Without workers the read is deferred to `finish`, on the main thread.
        const auto policy =
            engine::Threading::workersAvailable() ? std::launch::async : std::launch::deferred;
        pending->skeleton = std::async(policy, [skeletonFile, loader] {
            return QelSkeletonDataLoader::readSkeleton(skeletonFile, *loader);
        });
    }
    _pending.push_back(std::move(pending));
}

bool QelSkeletonAsyncLoader::isDone(Pending& pending) {
    // A deferred read reports deferred, not timeout, so it counts as done and runs inside the get
    // call in finish.
    return !pending.skeleton.valid() ||
           pending.skeleton.wait_for(std::chrono::seconds(0)) != std::future_status::timeout;
}

QelSkeletonAsyncLoader::Finished QelSkeletonAsyncLoader::finish(Pending& pending) {
    QelSkeletonData* data = nullptr;
    if (pending.skeleton.valid()) {
        data = QelSkeletonDataLoader::finish(pending.skeletonFile, pending.atlasFile,
                                             std::move(pending.atlas), pending.skeleton.get());
    }
    return {pending.skeletonFile, pending.atlasFile, data, pending.userData,
            std::move(pending.callback)};
}

std::vector<QelSkeletonAsyncLoader::Finished> QelSkeletonAsyncLoader::takeFinished(bool wait) {
    std::vector<Finished> finished;
    for (auto pending = _pending.begin(); pending != _pending.end();) {
        if (wait && (*pending)->skeleton.valid()) (*pending)->skeleton.wait();
        // Unfinished requests are stepped over: with A, B and C queued and only B still running, A
        // and C are returned and B stays.
        if (!isDone(**pending)) {
            ++pending;
            continue;
        }
        finished.push_back(finish(**pending));
        pending = _pending.erase(pending);
    }
    return finished;
}
