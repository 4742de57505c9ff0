#include "engine/renderer/TextureCache.h"

#include <vector>

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/base/Threading.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/scheduler/Scheduler.h"

namespace engine {

namespace {

constexpr const char* kTag = "TextureCache";
constexpr const char* kStraightSuffix = "#straight";

TextureCache*& instance() {
    static TextureCache* cache = nullptr;
    return cache;
}

Texture2D* newTexture(const Image* image, const std::string& key) {
    auto* texture = new Texture2D();
    if (!texture->initWithImage(image)) {
        texture->release();
        return nullptr;
    }
    texture->setPath(key);
    return texture;
}

}  // namespace

TextureCache* TextureCache::getInstance() {
    if (!instance()) {
        instance() = new TextureCache();
        Director::getInstance()->addPurgeListener([] {
            if (instance()) instance()->removeUnusedTextures();
        });
    }
    return instance();
}

void TextureCache::destroyInstance() {
    TextureCache* cache = instance();
    instance() = nullptr;  // late main-thread callbacks find no cache
    delete cache;
}

TextureCache::TextureCache() = default;

TextureCache::~TextureCache() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _quit = true;
        _requests.clear();
    }
    _wake.notify_all();
    if (_worker.joinable()) _worker.join();
}

std::string TextureCache::keyFor(const std::string& path, Image::AlphaOnLoad alpha) const {
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    if (fullPath.empty()) return {};
    return alpha == Image::AlphaOnLoad::Straight ? fullPath + kStraightSuffix : fullPath;
}

Texture2D* TextureCache::addImage(const std::string& path, Image::AlphaOnLoad alpha) {
    std::string key = keyFor(path, alpha);
    if (key.empty()) {
        logError(kTag, "no picture file '%s'", path.c_str());
        return nullptr;
    }
    auto found = _textures.find(key);
    if (found != _textures.end()) return found->second.get();
    auto image = makeRef<Image>();
    if (!image->initWithImageFile(path, alpha)) {
        logError(kTag, "cannot decode picture '%s'", path.c_str());
        return nullptr;
    }
    Texture2D* texture = newTexture(image.get(), key);
    if (!texture) return nullptr;
    _textures[key] = texture;
    texture->release();
    return texture;
}

Texture2D* TextureCache::addImage(const Image* image, const std::string& key) {
    if (!image || key.empty()) {
        logError(kTag, "addImage: no picture or no key");
        return nullptr;
    }
    Texture2D* texture = newTexture(image, key);
    if (!texture) return nullptr;
    _textures[key] = texture;
    texture->release();
    return texture;
}

void TextureCache::addImageAsync(const std::string& path, SuccessCallback onSuccess,
                                 FailureCallback onFailure, Image::AlphaOnLoad alpha) {
    Request request{path,
                    keyFor(path, alpha),
                    alpha,
                    std::move(onSuccess),
                    std::move(onFailure),
                    _generation,
                    Director::getInstance()->getScheduler()};
    if (!Threading::workersAvailable()) {
        // Decoded now; the callback still runs later on the main thread, as with a worker.
        decode(std::move(request));
        return;
    }
    startWorker();
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _requests.push_back(std::move(request));
    }
    _wake.notify_one();
}

void TextureCache::unbindAllImageAsync() {
    ++_generation;
}

void TextureCache::waitForPendingDecodes() {
    std::unique_lock<std::mutex> lock(_mutex);
    _idle.wait(lock, [this] { return _requests.empty() && _decoding == 0; });
}

size_t TextureCache::getPendingLoadCount() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _requests.size() + _decoding;
}

void TextureCache::abandonPendingLoads() {
    TextureCache* cache = instance();
    if (cache == nullptr) return;
    {
        std::lock_guard<std::mutex> lock(cache->_mutex);
        cache->_requests.clear();
    }
    cache->waitForPendingDecodes();
}

void TextureCache::startWorker() {
    if (!_worker.joinable()) _worker = std::thread([this] { workerLoop(); });
}

void TextureCache::workerLoop() {
    std::unique_lock<std::mutex> lock(_mutex);
    while (true) {
        _wake.wait(lock, [this] { return _quit || !_requests.empty(); });
        if (_quit) return;
        Request request = std::move(_requests.front());
        _requests.pop_front();
        ++_decoding;
        lock.unlock();
        decode(std::move(request));
        lock.lock();
        --_decoding;
        if (_requests.empty() && _decoding == 0) _idle.notify_all();
    }
}

void TextureCache::decode(Request request) {
    // Reference counts are not atomic: the one reference this thread makes is moved to the
    // main thread, never copied, so no count changes here after the hand-over.
    RefPtr<Image> image;
    if (!request.key.empty()) {
        auto decoded = RefPtr<Image>::adopt(new Image());
        if (decoded->initWithImageFile(request.path, request.alpha)) image = std::move(decoded);
    }
    Scheduler* scheduler = request.scheduler;
    if (!scheduler) return;
    scheduler->runOnMainThread([request = std::move(request), image = std::move(image)]() mutable {
        if (instance()) instance()->finishOnMainThread(request, image.get());
    });
}

void TextureCache::finishOnMainThread(Request& request, Image* image) {
    Texture2D* texture = nullptr;
    if (!request.key.empty()) {
        auto found = _textures.find(request.key);
        if (found != _textures.end()) {
            texture = found->second.get();
        } else if (image) {
            texture = addImage(image, request.key);
        }
    }
    if (!texture) logError(kTag, "background load of '%s' failed", request.path.c_str());
    if (request.generation != _generation) return;
    if (texture && request.onSuccess) {
        request.onSuccess(texture);
    } else if (!texture && request.onFailure) {
        request.onFailure(request.path);
    }
}

std::string TextureCache::fileKeyOf(const std::string& key) const {
    // Keys given with addImage(image, key) are no files: ask quietly before resolving.
    FileUtils* files = FileUtils::getInstance();
    return files->isFileExist(key) ? files->fullPathForFilename(key) : std::string();
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    auto found = _textures.find(key);
    if (found == _textures.end()) found = _textures.find(fileKeyOf(key));
    return found != _textures.end() ? found->second.get() : nullptr;
}

void TextureCache::removeUnusedTextures() {
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (it->second->getReferenceCount() == 1) {
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (it->second.get() == texture) {
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& key) {
    if (_textures.erase(key) > 0) return;
    _textures.erase(fileKeyOf(key));
}

void TextureCache::removeAllTextures() {
    _textures.clear();
}

size_t TextureCache::getTextureBytes() const {
    size_t bytes = 0;
    for (const auto& [key, texture] : _textures) {
        bytes += static_cast<size_t>(texture->getPixelsWide()) * texture->getPixelsHigh() * 4;
    }
    return bytes;
}

}  // namespace engine
