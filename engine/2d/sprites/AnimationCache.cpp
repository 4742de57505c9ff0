/*
 * Holds one shared map from names to animations, created on the first getInstance() call and
 * keeping a reference to each entry until it is replaced, removed or the cache is destroyed.
 */
#include "engine/2d/sprites/AnimationCache.h"

#include <memory>

#include "engine/base/Log.h"

namespace engine {

namespace {

std::unique_ptr<AnimationCache>& instance() {
    static std::unique_ptr<AnimationCache> cache;
    return cache;
}

}  // namespace

AnimationCache* AnimationCache::getInstance() {
    // Also runs after destroyInstance(), which leaves the pointer null, so the next caller gets a
    // new, empty cache.
    if (!instance()) instance().reset(new AnimationCache());
    return instance().get();
}

void AnimationCache::destroyInstance() {
    instance().reset();
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    if (!animation) {
        logError("AnimationCache", "no animation to add as \"%s\"", name.c_str());
        return;
    }
    _animations[name] = animation;
}

Animation* AnimationCache::getAnimation(const std::string& name) const {
    auto it = _animations.find(name);
    return it == _animations.end() ? nullptr : it->second.get();
}

void AnimationCache::removeAnimation(const std::string& name) {
    _animations.erase(name);
}

}  // namespace engine
