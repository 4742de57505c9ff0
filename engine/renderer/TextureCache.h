#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

#include "engine/base/RefPtr.h"
#include "engine/platform/Image.h"
#include "engine/renderer/Texture2D.h"

namespace engine {

class Scheduler;

// Textures by key (the file's full path, or a caller's key for images). Pictures load
// synchronously or on a worker thread that decodes and hands the picture to the main
// thread (Scheduler::runOnMainThread), where the texture is made and the callback runs.
// Straight-alpha loads are kept apart from premultiplied ones of the same file.
class TextureCache {
public:
    using SuccessCallback = std::function<void(Texture2D*)>;
    using FailureCallback = std::function<void(const std::string& path)>;

    static TextureCache* getInstance();
    static void destroyInstance();

    // Null (with a log line) for a missing or undecodable file.
    Texture2D* addImage(const std::string& path,
                        Image::AlphaOnLoad alpha = Image::AlphaOnLoad::Premultiply);
    // Replaces a texture cached under `key`.
    Texture2D* addImage(const Image* image, const std::string& key);
    // Exactly one of the callbacks runs later on the main thread (a cached texture also
    // answers on the next frame, never from inside this call).
    void addImageAsync(const std::string& path, SuccessCallback onSuccess,
                       FailureCallback onFailure = {},
                       Image::AlphaOnLoad alpha = Image::AlphaOnLoad::Premultiply);
    // Drops the callbacks of pending loads (their owner goes away); the loads still finish.
    void unbindAllImageAsync();
    // Blocks until the worker has decoded every request made so far (their callbacks are
    // then queued for the main thread).
    void waitForPendingDecodes();
    // Background loads queued or decoding.
    size_t getPendingLoadCount() const;
    // A decode hands its result to the scheduler it was queued with: before a director's
    // scheduler goes, its queued loads are dropped and the one decoding is waited for.
    static void abandonPendingLoads();

    // `key` may be a file name as given to addImage.
    Texture2D* getTextureForKey(const std::string& key) const;
    // Textures that nobody else holds (reference count 1).
    void removeUnusedTextures();
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    void removeAllTextures();
    size_t getTextureCount() const { return _textures.size(); }
    // Bytes of RGBA pixels the cached textures hold on the GPU.
    size_t getTextureBytes() const;

private:
    struct Request {
        std::string path;
        std::string key;
        Image::AlphaOnLoad alpha;
        SuccessCallback onSuccess;
        FailureCallback onFailure;
        unsigned int generation;
        // The director's scheduler at request time; the cache goes before the director.
        Scheduler* scheduler;
    };

    TextureCache();
    ~TextureCache();
    std::string keyFor(const std::string& path, Image::AlphaOnLoad alpha) const;
    // The full path a file key is cached under; empty when no such file exists.
    std::string fileKeyOf(const std::string& key) const;
    void startWorker();
    void workerLoop();
    void decode(Request request);
    void finishOnMainThread(Request& request, Image* image);

    std::unordered_map<std::string, RefPtr<Texture2D>> _textures;

    std::thread _worker;
    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::deque<Request> _requests;
    size_t _decoding = 0;
    bool _quit = false;
    unsigned int _generation = 0;
};

}  // namespace engine
