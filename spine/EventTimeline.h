#pragma once

#include <vector>

#include "spine/Event.h"
#include "spine/Timeline.h"

namespace spine {

// Events keyed in an animation. Posing does nothing; the animation state collects the keys
// that the track's time passes.
class EventTimeline : public Timeline {
public:
    explicit EventTimeline(size_t frameCount) : Timeline(frameCount), _events(frameCount) {}

    TimelineType getType() const override { return TimelineType::Event; }
    int getPropertyId() const override { return propertyId(TimelineType::Event, 0); }
    void apply(Skeleton&, float, float, MixBlend, MixDirection) const override {}
    void setFrame(size_t frame, Event event);
    const std::vector<Event>& getEvents() const { return _events; }

    // Keys with from < time <= to (from <= time when `includeFrom`), in time order, or, when
    // from > to (playing backwards), keys with to <= time < from (or <= from) latest first.
    void collect(float from, float to, bool includeFrom, std::vector<Event>& out) const;

private:
    std::vector<Event> _events;
};

}  // namespace spine
