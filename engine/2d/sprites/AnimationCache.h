#pragma once

#include <string>
#include <unordered_map>

#include "engine/2d/sprites/Animation.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Animations by name, so scenes can build them once and play them anywhere.
class AnimationCache {
public:
    static AnimationCache* getInstance();
    static void destroyInstance();

    void addAnimation(Animation* animation, const std::string& name);
    // Null when no animation has that name.
    Animation* getAnimation(const std::string& name) const;
    void removeAnimation(const std::string& name);
    void removeAllAnimations() { _animations.clear(); }

private:
    AnimationCache() = default;

    std::unordered_map<std::string, RefPtr<Animation>> _animations;
};

}  // namespace engine
