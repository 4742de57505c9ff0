/*
 * Maps skeleton paths to loaded skeletons and delivers background loads into the same map. The
 * mutex guards only the map and is not recursive, so loading, releasing and callbacks all happen
 * after it is let go. Asynchronous requests go to _asyncLoader, and a frame service polls it
 * through deliverAsyncLoads for as long as requests are pending.
 */
#include "toolkit/skeleton/QelSkeletonDataCache.h"

#include <vector>

#include "engine/director/EngineContext.h"
#include "toolkit/skeleton/QelSkeletonData.h"
#include "toolkit/skeleton/QelSkeletonDataLoader.h"

namespace {

constexpr const char* kAsyncPollKey = "_skeletonAsyncLoads";

std::string textOrEmpty(const char* text) {
    return text ? text : "";
}

}  // namespace

QelSkeletonDataCache* QelSkeletonDataCache::getInstance() {
    // Never destroyed: textures must not be released after the engine has gone.
    static QelSkeletonDataCache* instance = new QelSkeletonDataCache();
    return instance;
}

QelSkeletonDataCache::~QelSkeletonDataCache() {
    // Takes the mutex itself, so it has to run before the lock below.
    removeUnusedSkeletonData();
    std::lock_guard<std::mutex> lock(_mutex);
    _entries.clear();
}

QelSkeletonData* QelSkeletonDataCache::addSkeletonData(const char* skeletonFile,
                                                       const char* atlasFile) {
    std::string skeleton = textOrEmpty(skeletonFile);
    // The skeleton path alone is the key: a cached entry is returned even if atlasFile differs
    // this time. A failed load is not stored, so the next call tries again.
    if (QelSkeletonData* found = getSkeletonData(skeleton.c_str())) return found;
    QelSkeletonData* data = QelSkeletonDataLoader::load(skeleton, textOrEmpty(atlasFile));
    if (data) store(skeleton, data);
    return data;
}

void QelSkeletonDataCache::store(const std::string& skeletonFile, QelSkeletonData* data) {
    QelSkeletonData* replaced = nullptr;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // A new path starts as a null pointer here, so replaced stays null and nothing is
        // released.
        QelSkeletonData*& slot = _entries[skeletonFile];
        replaced = slot;
        slot = data;
    }
    // Two loads of one file raced; the later one wins and the earlier one is not leaked.
    if (replaced && replaced != data) replaced->release();
}

QelSkeletonData* QelSkeletonDataCache::getSkeletonData(const char* skeletonFile) {
    std::lock_guard<std::mutex> lock(_mutex);
    auto found = _entries.find(textOrEmpty(skeletonFile));
    return found == _entries.end() ? nullptr : found->second;
}

void QelSkeletonDataCache::removeSkeletonData(const char* skeletonFile) {
    QelSkeletonData* removed = nullptr;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        auto found = _entries.find(textOrEmpty(skeletonFile));
        if (found == _entries.end()) return;
        removed = found->second;
        _entries.erase(found);
    }
    // Gives up the cache's reference only. Nodes that hold the skeleton keep it alive, while the
    // next addSkeletonData for this path loads it afresh.
    removed->release();
}

void QelSkeletonDataCache::removeUnusedSkeletonData() {
    std::vector<QelSkeletonData*> unused;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        for (auto entry = _entries.begin(); entry != _entries.end();) {
            // A count of 1 is the cache's own reference; one node showing the skeleton makes it 2
            // and keeps the entry.
            if (entry->second->getReferenceCount() == 1) {
                unused.push_back(entry->second);
                entry = _entries.erase(entry);
            } else {
                ++entry;
            }
        }
    }
    for (QelSkeletonData* data : unused) data->release();
}

void QelSkeletonDataCache::removeAllSkeletonData() {
    std::map<std::string, QelSkeletonData*> entries;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Empties the map in one step under the lock, so the releases can run without it.
        entries.swap(_entries);
    }
    for (auto& entry : entries) entry.second->release();
}

size_t QelSkeletonDataCache::getSkeletonDataCount() {
    std::lock_guard<std::mutex> lock(_mutex);
    return _entries.size();
}

void QelSkeletonDataCache::addSkeletonDataAsync(const char* skeletonFile, const char* atlasFile,
                                                void* userData,
                                                QelSkeletonAsyncLoader::Callback callback) {
    std::string skeleton = textOrEmpty(skeletonFile);
    bool cached = getSkeletonData(skeleton.c_str()) != nullptr;
    // A cached skeleton is queued too, with nothing to load, so its callback also comes from a
    // later delivery and not from inside this call.
    _asyncLoader.request(skeleton, textOrEmpty(atlasFile), userData, std::move(callback), !cached);
    // Registered once: the engine context runs it on every director from then on.
    if (!engine::EngineContext::hasFrameService(this, kAsyncPollKey)) {
        engine::EngineContext::addFrameService(this, kAsyncPollKey, 0.0f,
                                               [this](float) { deliverAsyncLoads(false); });
    }
}

void QelSkeletonDataCache::finishAsyncLoads() {
    // Blocks until the pending reads are done, then runs their callbacks before returning.
    deliverAsyncLoads(true);
}

void QelSkeletonDataCache::deliverAsyncLoads(bool wait) {
    std::vector<QelSkeletonAsyncLoader::Finished> finished = _asyncLoader.takeFinished(wait);
    // Unregisters before the callbacks run, so a callback that requests another load finds no
    // service and registers it again.
    if (!_asyncLoader.hasPending()) engine::EngineContext::removeFrameService(this, kAsyncPollKey);
    // Stores the whole batch before the first callback, so a callback can already find the other
    // skeletons that finished with its own.
    for (QelSkeletonAsyncLoader::Finished& load : finished) {
        if (load.data != nullptr) store(load.skeletonFile, load.data);
    }
    for (QelSkeletonAsyncLoader::Finished& load : finished) {
        if (load.callback) load.callback(load.skeletonFile, load.atlasFile, load.userData);
    }
}
