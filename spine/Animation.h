#pragma once

#include <memory>
#include <string>
#include <vector>

#include "spine/Timeline.h"

namespace spine {

class EventTimeline;

// Named timelines that pose a skeleton over `duration` seconds.
class Animation {
public:
    Animation(std::string name, std::vector<std::unique_ptr<Timeline>> timelines, float duration);
    Animation(const Animation&) = delete;
    Animation& operator=(const Animation&) = delete;

    const std::string& getName() const { return _name; }
    float getDuration() const { return _duration; }
    const std::vector<std::unique_ptr<Timeline>>& getTimelines() const { return _timelines; }
    // The animation's event keys, or null when it has none.
    const EventTimeline* getEventTimeline() const { return _events; }
    bool hasProperty(int propertyId) const;
    // The type of timeline `index`, without a virtual call (posing asks every frame).
    TimelineType getTimelineType(size_t index) const { return _types[index]; }

    // Animation time of a track time: wrapped into 0..duration when looping, else clamped.
    static float animationTime(float trackTime, float duration, bool loop);
    // Applies every timeline (events excepted) at the animation time of `trackTime`.
    void apply(Skeleton& skeleton, float trackTime, bool loop, float alpha, MixBlend mode,
               MixDirection direction = MixDirection::In) const;

private:
    std::string _name;
    std::vector<std::unique_ptr<Timeline>> _timelines;
    float _duration;
    const EventTimeline* _events = nullptr;
    std::vector<int> _sortedPropertyIds;
    std::vector<TimelineType> _types;
};

}  // namespace spine
