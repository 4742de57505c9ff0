/*
 * Stores event keys and copies out those that a span of playback crosses, in either direction.
 */
#include "spine/EventTimeline.h"

namespace spine {

void EventTimeline::setFrame(size_t frame, Event event) {
    setFrameTime(frame, event.time);
    _events[frame] = std::move(event);
}

void EventTimeline::collect(float from, float to, bool includeFrom, std::vector<Event>& out) const {
    if (from <= to) {
        for (const Event& event : _events) {
            // Excluding the start keeps adjoining spans from firing a key twice: a key at 1
            // belongs to 0..1, not 1..2.
            bool afterFrom = event.time > from || (includeFrom && event.time == from);
            if (afterFrom && event.time <= to) out.push_back(event);
        }
        return;
    }
    for (auto it = _events.rbegin(); it != _events.rend(); ++it) {
        bool beforeFrom = it->time < from || (includeFrom && it->time == from);
        if (beforeFrom && it->time >= to) out.push_back(*it);
    }
}

}  // namespace spine
