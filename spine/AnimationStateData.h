#pragma once

#include <map>
#include <string_view>
#include <utility>

namespace spine {

class Animation;
class SkeletonData;

// Mix (crossfade) durations between animations: a default and per ordered pair.
class AnimationStateData {
public:
    explicit AnimationStateData(const SkeletonData& data) : _data(data) {}

    const SkeletonData& getSkeletonData() const { return _data; }
    float getDefaultMix() const { return _defaultMix; }
    void setDefaultMix(float seconds) { _defaultMix = seconds; }
    // False when either animation does not exist.
    bool setMix(std::string_view from, std::string_view to, float seconds);
    void setMix(const Animation* from, const Animation* to, float seconds);
    // The pair's duration, else the default.
    float getMix(const Animation* from, const Animation* to) const;

private:
    const SkeletonData& _data;
    float _defaultMix = 0;
    std::map<std::pair<const Animation*, const Animation*>, float> _mixes;
};

}  // namespace spine
