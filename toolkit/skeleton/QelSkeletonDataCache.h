#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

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

    using AsyncCallback = std::function<void(const std::string& skeletonFile,
                                             const std::string& atlasFile, void* userData)>;
    // Main thread. Loads through the scene-document pre-loader (pages decoded in the
    // background, the skeleton file read on a worker, its start and complete events sent) and
    // calls `callback` on the main thread from a later frame once the entry exists; on failure
    // the callback is still called and getSkeletonData answers null.
    void addSkeletonDataAsync(const char* skeletonFile, const char* atlasFile, void* userData,
                              AsyncCallback callback);
    // An entry loaded elsewhere (the pre-loader); the cache takes over its reference.
    void storeLoaded(const std::string& skeletonFile, QelSkeletonData* data) {
        store(skeletonFile, data);
    }

private:
    QelSkeletonDataCache() = default;
    ~QelSkeletonDataCache();

    void store(const std::string& skeletonFile, QelSkeletonData* data);

    std::mutex _mutex;
    std::map<std::string, QelSkeletonData*> _entries;
};
