#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "toolkit/skeleton/QelSkeletonAsyncLoader.h"

class QelSkeletonData;

// The process-wide map from skeleton file path (as spelled by the caller) to its loaded
// skeleton. An entry holds one reference; an entry nobody else references is unused and a
// purge drops it. The map is locked because the pre-loader may add entries from a worker;
// loading runs outside the lock.
class QelSkeletonDataCache {
public:
    static QelSkeletonDataCache* getInstance();

    // The entry, loaded when absent; null (with a log line) when loading fails. The caller
    // gets no reference.
    QelSkeletonData* addSkeletonData(const char* skeletonFile, const char* atlasFile);
    // The entry or null; no reference for the caller.
    QelSkeletonData* getSkeletonData(const char* skeletonFile);
    void removeSkeletonData(const char* skeletonFile);
    // Drops every entry that no node uses.
    void removeUnusedSkeletonData();
    void removeAllSkeletonData();
    size_t getSkeletonDataCount();

    // Main thread. Loads in the background and calls `callback` on the main thread, from a
    // later frame, once the entry exists (also when it already did); on failure the callback
    // is still called and getSkeletonData answers null.
    void addSkeletonDataAsync(const char* skeletonFile, const char* atlasFile, void* userData,
                              QelSkeletonAsyncLoader::Callback callback);
    // Main thread. Waits for every background load and delivers it now (a loading screen
    // that must not go on without its skeletons, or a test).
    void finishAsyncLoads();
    bool hasAsyncLoads() const { return _asyncLoader.hasPending(); }

private:
    QelSkeletonDataCache() = default;
    ~QelSkeletonDataCache();

    void store(const std::string& skeletonFile, QelSkeletonData* data);
    void deliverAsyncLoads(bool wait);

    std::mutex _mutex;
    std::map<std::string, QelSkeletonData*> _entries;
    QelSkeletonAsyncLoader _asyncLoader;
};
