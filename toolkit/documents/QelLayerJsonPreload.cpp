/*
 * Moves preload requests through a pipeline between worker threads and a per-frame check on the
 * main thread. A request is queued, scanned by process, and its result taken by checkResults,
 * which loads the pictures it lists as one batch. If skeletons remain to be read, the same request
 * goes back into the queue for a second pass, and complete then stores them and reports. The
 * request queue and the result queue each have their own lock; the batch state and the task count
 * belong to the main thread and have none.
 */
#include "toolkit/documents/QelLayerJsonPreload.h"

#include "engine/base/Threading.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scheduler/Scheduler.h"
#include "platform/QelUtilsTimer.h"
#include "toolkit/documents/QelDocumentResourceScan.h"
#include "toolkit/skeleton/QelSkeletonDataCache.h"

namespace {

void dispatch(const char* event, void* userData) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event, userData);
}

}  // namespace

QelLayerJsonPreload* QelLayerJsonPreload::getInstance() {
    // Lives as long as the process: workers may still sleep on it at exit.
    static QelLayerJsonPreload* instance = new QelLayerJsonPreload();
    return instance;
}

QelLayerJsonPreload::QelLayerJsonPreload() {
    // Leaving _workers empty makes queue hand the requests to the main thread.
    if (!engine::Threading::workersAvailable()) return;
    for (int i = 0; i < kWorkerCount; ++i) _workers.emplace_back([this] { workerLoop(); });
}

QelLayerJsonPreload::~QelLayerJsonPreload() {
    {
        // The flag changes under the lock, so a worker that has just tested its wait condition
        // cannot miss the wake-up that follows.
        std::lock_guard<std::mutex> lock(_requestLock);
        _stopping = true;
    }
    _wakeUp.notify_all();
    // Destroying a thread that is still joinable would terminate the program.
    for (std::thread& worker : _workers) worker.join();
}

// --- queueing (main thread) ------------------------------------------------------------------

void QelLayerJsonPreload::asyncPreload(const std::string& documentFile, void* userData,
                                       PreloadInfo::Callback callback) {
    dispatch(kStartEvent, userData);
    queue(Job{PreloadInfo{documentFile, "", userData, std::move(callback)}, nullptr});
}

void QelLayerJsonPreload::asyncPreloadSpine(const std::string& skeletonFile,
                                            const std::string& atlasFile, void* userData,
                                            PreloadInfo::Callback callback) {
    dispatch(kStartEvent, userData);
    queue(Job{PreloadInfo{skeletonFile, atlasFile, userData, std::move(callback)}, nullptr});
}

void QelLayerJsonPreload::queue(Job job) {
    // Without workers (a browser page) the main thread's check works through them instead.
    if (_workers.empty() || !engine::Threading::workersAvailable()) {
        _mainThreadRequests.push_back(std::move(job));
    } else {
        {
            std::lock_guard<std::mutex> lock(_requestLock);
            _requests.push_back(std::move(job));
        }
        _wakeUp.notify_one();
    }
    // The check is scheduled when the count leaves zero; checkResults removes it again once
    // nothing is left to do.
    if (_taskCount++ == 0) scheduleCheck();
}

void QelLayerJsonPreload::scheduleCheck() {
    QelUtilsTimer::getInstance()->scheduleEveryFrame([this](float) { checkResults(); }, 0.0f,
                                                     kCheckKey);
}

// --- workers ---------------------------------------------------------------------------------

void QelLayerJsonPreload::workerLoop() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(_requestLock);
            _wakeUp.wait(lock, [this] { return _stopping || !_requests.empty(); });
            // Stopping wins over waiting requests: those still in the queue are not processed.
            if (_stopping) return;
            job = std::move(_requests.front());
            _requests.pop_front();
            // Raised under the same lock that removed the job, so waitForWorkers cannot see an
            // empty queue and no busy worker while a job is in hand.
            ++_busyWorkers;
        }
        std::unique_ptr<PreloadJsonResourceInfo> result = process(std::move(job));
        {
            // The result is stored before _busyWorkers drops, so once waitForWorkers returns, the
            // results of finished jobs are already in _results.
            std::lock_guard<std::mutex> lock(_resultLock);
            _results.push_back(std::move(result));
        }
        {
            std::lock_guard<std::mutex> lock(_requestLock);
            --_busyWorkers;
        }
        _idle.notify_all();
    }
}

std::unique_ptr<PreloadJsonResourceInfo> QelLayerJsonPreload::process(Job job) {
    if (job.resources) {
        // Second phase: only the skeleton files are read here; the atlases were made on the
        // main thread.
        for (auto& load : job.resources->skeletonLoads) {
            load.skeleton =
                QelSkeletonDataLoader::readSkeleton(load.skeletonFile, *load.atlas.loader);
        }
        job.resources->skeletonsLoaded = true;
        // The explicit move is needed because a member of a parameter is not moved implicitly, and
        // a unique_ptr cannot be copied.
        return std::move(job.resources);
    }
    auto info = std::make_unique<PreloadJsonResourceInfo>();
    info->request = std::move(job.request);
    // An atlas file marks a skeleton request; without one the file is scanned as a document.
    if (!info->request.atlasFile.empty()) {
        // Kept even when the atlas cannot be read, so making it says why on the main thread.
        QelDocumentResourceScan::scanAtlas(info->request.atlasFile, *info);
        info->skeletons[info->request.file] = info->request.atlasFile;
    } else {
        QelDocumentResourceScan::scanDocument(info->request.file, *info);
    }
    return info;
}

void QelLayerJsonPreload::waitForWorkers() {
    // Covers the worker queue alone. Results still have to be taken by checkResults, and
    // main-thread requests are not waited for.
    std::unique_lock<std::mutex> lock(_requestLock);
    _idle.wait(lock,
               [this] { return _workers.empty() || (_requests.empty() && _busyWorkers == 0); });
}

// --- main-thread check -----------------------------------------------------------------------

void QelLayerJsonPreload::checkResults() {
    // Each step is one piece of the frame budget, so finished loads spread over frames while
    // the loading screen keeps moving.
    engine::FrameBudget& budget = engine::Director::getInstance()->getScheduler()->getFrameBudget();
    if (!_mainThreadRequests.empty() && budget.mayStart()) processMainThreadRequest();
    // Runs before the test of _loadingTextures, which it clears, so the same check can go on to
    // the next result.
    if (_batchFinished && budget.mayStart()) endPictureBatch();
    // One batch at a time: _currentInfo and _loadedCount hold the state of a single request, so
    // further results wait in _results.
    if (!_loadingTextures) {
        if (std::unique_ptr<PreloadJsonResourceInfo> info = takeResult(budget)) {
            takeOn(std::move(info));
        }
    }
    // The count can be zero while a batch is still loading, since takeOn lowers it as soon as the
    // batch starts; hence the extra test.
    if (_taskCount == 0 && !_loadingTextures && _mainThreadRequests.empty()) {
        QelUtilsTimer::getInstance()->unschedule(kCheckKey);
    }
}

void QelLayerJsonPreload::processMainThreadRequest() {
    // Without workers: one request a frame.
    Job job = std::move(_mainThreadRequests.front());
    _mainThreadRequests.pop_front();
    // Done before the lock is taken, so the lock covers just the push.
    auto result = process(std::move(job));
    std::lock_guard<std::mutex> lock(_resultLock);
    _results.push_back(std::move(result));
}

std::unique_ptr<PreloadJsonResourceInfo> QelLayerJsonPreload::takeResult(
    engine::FrameBudget& budget) {
    std::lock_guard<std::mutex> lock(_resultLock);
    if (_results.empty() || !budget.mayStart()) return nullptr;
    std::unique_ptr<PreloadJsonResourceInfo> info = std::move(_results.front());
    _results.pop_front();
    return info;
}

void QelLayerJsonPreload::takeOn(std::unique_ptr<PreloadJsonResourceInfo> info) {
    // Each nested document becomes a request of its own, with its own events and null user data;
    // this request does not wait for it. Queueing them before the decrement keeps the count above
    // zero: with one task and two nested documents it goes 1, 3, 2.
    for (const std::string& nested : info->nestedDocuments) asyncPreload(nested, nullptr, nullptr);
    info->nestedDocuments.clear();
    if (info->skeletonsLoaded) {
        complete(std::move(info));
    } else {
        startPictureBatch(std::move(info));
    }
    --_taskCount;
}

void QelLayerJsonPreload::startPictureBatch(std::unique_ptr<PreloadJsonResourceInfo> info) {
    _loadedCount = 0;
    _loadingTextures = true;
    _batchFinished = false;
    _currentInfo = std::move(info);
    // With no pictures there will be no answer to count, so the batch has to be marked finished
    // here.
    if (_currentInfo->images.empty()) {
        _batchFinished = true;
        return;
    }
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    for (const std::string& picture : _currentInfo->images) {
        cache->addImageAsync(
            picture, [this](engine::Texture2D* texture) { onPictureDone(texture); },
            [this](const std::string&) { onPictureDone(nullptr); });
    }
}

// Failed pictures arrive as null and count too. With three pictures of which one fails, the count
// still reaches 3 and two textures are held.
void QelLayerJsonPreload::onPictureDone(engine::Texture2D* texture) {
    if (!_currentInfo) return;
    // Held until the request completes: a purge meanwhile must not drop what was loaded.
    if (texture) _currentInfo->heldTextures.emplace_back(texture);
    // Sets a flag instead of ending the batch, because endPictureBatch takes _currentInfo away and
    // startPictureBatch may still be looping over its images if an answer comes at once.
    if (++_loadedCount == _currentInfo->images.size()) _batchFinished = true;
}

void QelLayerJsonPreload::endPictureBatch() {
    // The batch state is reset before anything is completed, so a callback that queues new
    // requests finds no batch in progress.
    std::unique_ptr<PreloadJsonResourceInfo> info = std::move(_currentInfo);
    _loadingTextures = false;
    _batchFinished = false;
    if (!info) return;
    if (info->skeletons.empty()) {
        complete(std::move(info));
        return;
    }
    prepareSkeletons(*info);
    // Nothing to parse: the skeletons were cached already or their atlases could not be loaded.
    // The request still completes.
    if (info->skeletonLoads.empty()) {
        info->skeletonsLoaded = true;
        complete(std::move(info));
        return;
    }
    // Goes through queue rather than asyncPreload, so no second start event is sent. The original
    // request travels inside resources.
    Job second;
    second.resources = std::move(info);
    queue(std::move(second));
}

void QelLayerJsonPreload::prepareSkeletons(PreloadJsonResourceInfo& info) {
    QelSkeletonDataCache* cache = QelSkeletonDataCache::getInstance();
    for (const auto& [skeleton, atlas] : info.skeletons) {
        // Already cached skeletons are skipped, which saves the worker pass for them.
        if (cache->getSkeletonData(skeleton.c_str()) != nullptr) continue;
        PreloadJsonResourceInfo::SkeletonLoad load{skeleton, atlas, {}, {}};
        // The pages are cached by now, so making the atlas decodes nothing.
        if (QelSkeletonDataLoader::loadAtlas(skeleton, atlas, load.atlas)) {
            info.skeletonLoads.push_back(std::move(load));
        }
    }
}

void QelLayerJsonPreload::storeSkeletons(PreloadJsonResourceInfo& info) {
    QelSkeletonDataCache* cache = QelSkeletonDataCache::getInstance();
    for (auto& load : info.skeletonLoads) {
        // Takes over the atlas and the parsed skeleton; when it yields null, nothing is stored for
        // that file.
        QelSkeletonData* data = QelSkeletonDataLoader::finish(
            load.skeletonFile, load.atlasFile, std::move(load.atlas), std::move(load.skeleton));
        if (data != nullptr) cache->storeLoaded(load.skeletonFile, data);
    }
    info.skeletonLoads.clear();
}

void QelLayerJsonPreload::complete(std::unique_ptr<PreloadJsonResourceInfo> info) {
    // Stored first, so the callback and the event listeners can already find the skeletons in the
    // cache. The info, with its held textures, lives until this method returns.
    storeSkeletons(*info);
    const PreloadInfo& request = info->request;
    if (request.callback) request.callback(request.file, request.userData);
    dispatch(kCompleteEvent, request.userData);
}
