#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Ref.h"
#include "toolkit/documents/PreloadJsonResourceInfo.h"

// Pre-loads what scenes need before they are built: documents and atlases are read on two
// worker threads, their pictures decoded into the texture cache by its background loader, and
// skeleton files parsed on a worker into the skeleton data cache. Everything that touches
// engine objects (textures, atlases, reference counts, events) runs on the main thread, one
// step at a time within the scheduler's frame budget.
// Every request is announced with "AsyncPreloadStartNotification" and finished with
// "AsyncPreloadCompleteNotification", both carrying the request's user data.
namespace engine {
class FrameBudget;
class Texture2D;
}  // namespace engine

class QelLayerJsonPreload : public engine::Ref {
public:
    static constexpr const char* kStartEvent = "AsyncPreloadStartNotification";
    static constexpr const char* kCompleteEvent = "AsyncPreloadCompleteNotification";
    static constexpr const char* kCheckKey = "QelLayerJsonPreload.check";
    static constexpr int kWorkerCount = 2;

    static QelLayerJsonPreload* getInstance();

    void asyncPreload(const std::string& documentFile, void* userData,
                      PreloadInfo::Callback callback);
    void asyncPreloadSpine(const std::string& skeletonFile, const std::string& atlasFile,
                           void* userData, PreloadInfo::Callback callback);
    // Main thread only.
    int getTaskCount() const { return _taskCount; }

    // For tests and tools: blocks until no worker holds or waits on a request.
    void waitForWorkers();

private:
    struct Job {
        PreloadInfo request;
        // Set for the second phase: the skeletons of a finished picture batch.
        std::unique_ptr<PreloadJsonResourceInfo> resources;
    };

    QelLayerJsonPreload();
    ~QelLayerJsonPreload() override;

    void queue(Job job);
    void workerLoop();
    std::unique_ptr<PreloadJsonResourceInfo> process(Job job);
    void checkResults();
    void processMainThreadRequest();
    // The oldest result when there is one and the frame budget allows.
    std::unique_ptr<PreloadJsonResourceInfo> takeResult(engine::FrameBudget& budget);
    void takeOn(std::unique_ptr<PreloadJsonResourceInfo> info);
    void startPictureBatch(std::unique_ptr<PreloadJsonResourceInfo> info);
    void onPictureDone(engine::Texture2D* texture);
    void endPictureBatch();
    void prepareSkeletons(PreloadJsonResourceInfo& info);
    void storeSkeletons(PreloadJsonResourceInfo& info);
    void complete(std::unique_ptr<PreloadJsonResourceInfo> info);
    void scheduleCheck();

    std::mutex _requestLock;
    std::condition_variable _wakeUp;
    std::deque<Job> _requests;
    int _busyWorkers = 0;
    std::condition_variable _idle;
    bool _stopping = false;

    std::mutex _resultLock;
    std::deque<std::unique_ptr<PreloadJsonResourceInfo>> _results;

    std::vector<std::thread> _workers;

    // Main thread only.
    std::deque<Job> _mainThreadRequests;
    int _taskCount = 0;
    bool _loadingTextures = false;
    // Every picture of the batch has answered; it ends in the next check.
    bool _batchFinished = false;
    std::unique_ptr<PreloadJsonResourceInfo> _currentInfo;
    size_t _loadedCount = 0;
};
