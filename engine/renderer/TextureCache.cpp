/*
 * Keeps textures by key and holds one reference to each. A request for a file first looks in the
 * map; a synchronous miss is decoded on the spot, while a background request goes through the load
 * queue, whose answers arrive in a frame service. Both ways end in keep(), which settles what is
 * cached. The map and the generation counter have no lock, so they belong to the main thread.
 */
#include "engine/renderer/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/EngineContext.h"
#include "engine/platform/FileUtils.h"
#include "engine/scheduler/Scheduler.h"

namespace engine {

namespace {

constexpr const char* kTag = "TextureCache";
// Lets one file be cached twice: "/res/a.png" holds the premultiplied texture and
// "/res/a.png#straight" the other.
constexpr const char* kStraightSuffix = "#straight";
constexpr const char* kAnswerKey = "TextureCache.answer";

TextureCache*& instance() {
    static TextureCache* cache = nullptr;
    return cache;
}

// The caller owns the reference that comes with the result and has to release it once another
// holder has taken its own.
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
            // Looks the cache up when the purge comes instead of capturing it, so the listener may
            // outlive the cache.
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

TextureCache::TextureCache() {
    EngineContext::addFrameService(this, kAnswerKey, 0.0f,
                                   [this](float) { answerFinishedLoads(); });
}

TextureCache::~TextureCache() {
    // The service's lambda captures this, so it must be gone before the members are.
    EngineContext::removeFrameService(this, kAnswerKey);
}

// Empty when the file cannot be found; addImageAsync() passes that on, and the queue then answers
// with null in its turn.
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
    // The pointer is borrowed: a caller that keeps it needs its own reference, or
    // removeUnusedTextures() may free it.
    if (found != _textures.end()) return found->second.get();
    RefPtr<Texture2D> made = TextureLoadQueue::decode(path, key, alpha);
    if (!made) {
        logError(kTag, "cannot decode picture '%s'", path.c_str());
        return nullptr;
    }
    return keep(key, std::move(made));
}

Texture2D* TextureCache::addImage(const Image* image, const std::string& key) {
    if (!image || key.empty()) {
        logError(kTag, "addImage: no picture or no key");
        return nullptr;
    }
    Texture2D* texture = newTexture(image, key);
    if (!texture) return nullptr;
    _textures[key] = texture;
    // The map has added its own reference, making two; dropping the first leaves one, the count
    // that removeUnusedTextures() takes as unused.
    texture->release();
    return texture;
}

void TextureCache::addImageAsync(const std::string& path, SuccessCallback onSuccess,
                                 FailureCallback onFailure, Image::AlphaOnLoad alpha) {
    TextureLoadQueue::Load load;
    load.path = path;
    load.key = keyFor(path, alpha);
    load.alpha = alpha;
    if (auto found = _textures.find(load.key); found != _textures.end()) {
        // This reference keeps the texture alive if the map is cleared before the answer; keep()
        // then caches it again.
        load.cached = found->second;
    }
    load.answer = [this, path, key = load.key, generation = _generation,
                   onSuccess = std::move(onSuccess),
                   onFailure = std::move(onFailure)](RefPtr<Texture2D> made) {
        Texture2D* texture = keep(key, std::move(made));
        if (!texture) logError(kTag, "background load of '%s' failed", path.c_str());
        // Checked after keep(), so the texture is cached even when its callbacks were dropped. A
        // request made at generation 0 no longer matches once unbindAllImageAsync() has raised the
        // counter to 1.
        if (generation != _generation) return;
        if (texture && onSuccess) {
            onSuccess(texture);
        } else if (!texture && onFailure) {
            onFailure(path);
        }
    };
    _loads.add(std::move(load));
}

// Two background requests for the same uncached file both decode it: the first answer caches its
// texture, the second gets that same one and its own copy is freed with `made`.
Texture2D* TextureCache::keep(const std::string& key, RefPtr<Texture2D> made) {
    if (key.empty()) return nullptr;
    auto found = _textures.find(key);
    // Loaded another way meanwhile: the cached one wins.
    if (found != _textures.end()) return found->second.get();
    if (!made) return nullptr;
    Texture2D* texture = made.get();
    _textures.emplace(key, std::move(made));
    return texture;
}

void TextureCache::answerFinishedLoads() {
    _loads.answerFinished(Director::getInstance()->getScheduler()->getFrameBudget());
}

void TextureCache::unbindAllImageAsync() {
    ++_generation;
}

void TextureCache::abandonPendingLoads() {
    // Asks instance() and not getInstance(), so no cache is created just to drop its loads.
    if (TextureCache* cache = instance()) cache->_loads.dropAll();
}

void TextureCache::waitForPendingDecodes() {
    _loads.waitForDecodes();
}

std::string TextureCache::fileKeyOf(const std::string& key) const {
    // Keys given with addImage(image, key) are no files: ask quietly before resolving.
    FileUtils* files = FileUtils::getInstance();
    return files->isFileExist(key) ? files->fullPathForFilename(key) : std::string();
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    auto found = _textures.find(key);
    // A bare file name finds only the premultiplied entry, as fileKeyOf() adds no suffix. Its
    // empty result matches nothing, since no texture is stored under an empty key.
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
        // Only addresses are compared, so going on is fine after an erase has freed the texture.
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
        // Widened before multiplying, so large sizes do not overflow int. A 1024 x 1024 texture
        // counts as 4194304 bytes, uploaded or not; mipmaps are left out.
        bytes += static_cast<size_t>(texture->getPixelsWide()) * texture->getPixelsHigh() * 4;
    }
    return bytes;
}

}  // namespace engine
