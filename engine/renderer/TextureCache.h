#pragma once

#include <functional>
#include <string>
#include <unordered_map>

#include "engine/base/RefPtr.h"
#include "engine/platform/Image.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureLoadQueue.h"

namespace engine {

// Textures by key (the file's full path, or a caller's key for images). Pictures load
// synchronously or in the background (TextureLoadQueue): decoded into textures on worker
// threads, then cached and answered on the main thread, in the order asked and within the
// scheduler's frame budget. Straight-alpha loads are kept apart from premultiplied ones of
// the same file.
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
    // answers on a later frame, never from inside this call), after those of earlier requests.
    // A texture made for a request stays cached even when a purge came while it waited.
    void addImageAsync(const std::string& path, SuccessCallback onSuccess,
                       FailureCallback onFailure = {},
                       Image::AlphaOnLoad alpha = Image::AlphaOnLoad::Premultiply);
    // Drops the callbacks of pending loads (their owner goes away); the loads still finish.
    void unbindAllImageAsync();
    // Blocks until the decoders have finished every request made so far (their callbacks then
    // run in the next frames).
    void waitForPendingDecodes();
    // Background loads not answered yet.
    size_t getPendingLoadCount() const { return _loads.pendingCount(); }
    // Before a director goes, the loads its scenes asked for are dropped unanswered (the one
    // decoding is waited for): their callbacks would reach the next director's frames.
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
    TextureCache();
    ~TextureCache();
    std::string keyFor(const std::string& path, Image::AlphaOnLoad alpha) const;
    // The full path a file key is cached under; empty when no such file exists.
    std::string fileKeyOf(const std::string& key) const;
    void answerFinishedLoads();
    // The cached texture for `key`, else `made` cached under it; null when neither exists.
    Texture2D* keep(const std::string& key, RefPtr<Texture2D> made);

    std::unordered_map<std::string, RefPtr<Texture2D>> _textures;
    TextureLoadQueue _loads;
    unsigned int _generation = 0;
};

}  // namespace engine
