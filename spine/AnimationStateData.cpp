/*
 * Stores crossfade durations by ordered pair of animation pointers, so a mix set from A to B
 * leaves B to A at the default.
 */
#include "spine/AnimationStateData.h"

#include "spine/SkeletonData.h"

namespace spine {

bool AnimationStateData::setMix(std::string_view from, std::string_view to, float seconds) {
    const Animation* fromAnimation = _data.findAnimation(from);
    const Animation* toAnimation = _data.findAnimation(to);
    if (!fromAnimation || !toAnimation) return false;
    setMix(fromAnimation, toAnimation, seconds);
    return true;
}

void AnimationStateData::setMix(const Animation* from, const Animation* to, float seconds) {
    _mixes[{from, to}] = seconds;
}

float AnimationStateData::getMix(const Animation* from, const Animation* to) const {
    auto it = _mixes.find({from, to});
    // A stored 0 counts as the pair's own value and overrides a longer default.
    return it == _mixes.end() ? _defaultMix : it->second;
}

}  // namespace spine
