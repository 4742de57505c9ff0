/*
 * Copies the current figures of the texture, skeleton and audio caches into a plain value; it does
 * not follow later changes, so two censuses can be compared with ==.
 */
#include "hosts/headless/CacheCensus.h"

#include "engine/audio/AudioEngine.h"
#include "engine/renderer/TextureCache.h"
#include "toolkit/skeleton/QelSkeletonDataCache.h"

namespace host {

CacheCensus CacheCensus::take() {
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    CacheCensus census;
    census.textures = textures->getTextureCount();
    census.textureBytes = textures->getTextureBytes();
    census.skeletonData = QelSkeletonDataCache::getInstance()->getSkeletonDataCount();
    census.soundFiles = engine::AudioEngine::getCachedFileCount();
    return census;
}

}  // namespace host
