/*
 * Owns the timelines of one animation and applies them in list order, after mapping the track time
 * to a time inside the animation. The constructor gathers lookup data from the timelines once, and
 * this data is not updated later.
 */
#include "spine/Animation.h"

#include <algorithm>
#include <cmath>

#include "spine/EventTimeline.h"

namespace spine {

Animation::Animation(std::string name, std::vector<std::unique_ptr<Timeline>> timelines,
                     float duration)
    : _name(std::move(name)), _timelines(std::move(timelines)), _duration(duration) {
    for (const auto& timeline : _timelines) {
        _sortedPropertyIds.push_back(timeline->getPropertyId());
        // Kept in timeline order, as getTimelineType uses the same index; only the property ids
        // are sorted, for the binary search in hasProperty.
        _types.push_back(timeline->getType());
        // With several event timelines the first one is kept.
        if (timeline->getType() == TimelineType::Event && !_events) {
            _events = static_cast<const EventTimeline*>(timeline.get());
        }
    }
    std::sort(_sortedPropertyIds.begin(), _sortedPropertyIds.end());
}

bool Animation::hasProperty(int propertyId) const {
    return std::binary_search(_sortedPropertyIds.begin(), _sortedPropertyIds.end(), propertyId);
}

float Animation::animationTime(float trackTime, float duration, bool loop) {
    if (!loop) return std::clamp(trackTime, 0.0f, std::max(duration, 0.0f));
    if (duration <= 0) return 0;
    float wrapped = std::fmod(trackTime, duration);
    // fmod keeps the sign of the track time: with a duration of 2, 2.5 gives 0.5, while -0.5 stays
    // negative and is lifted to 1.5.
    return wrapped < 0 ? wrapped + duration : wrapped;
}

void Animation::apply(Skeleton& skeleton, float trackTime, bool loop, float alpha, MixBlend mode,
                      MixDirection direction) const {
    float time = animationTime(trackTime, _duration, loop);
    for (const auto& timeline : _timelines) {
        timeline->apply(skeleton, time, alpha, mode, direction);
    }
}

}  // namespace spine
