/*
 * Hands itself to the action that owns its timeline, which passes it to the frame-event callback.
 */
#include "engine/timeline/EventFrame.h"

#include "engine/base/Create.h"
#include "engine/timeline/ActionTimeline.h"
#include "engine/timeline/Timeline.h"

namespace engine::timeline {

EventFrame* EventFrame::create() {
    return autoreleased(new EventFrame());
}

void EventFrame::onEnter(Frame*, int currentFrameIndex) {
    // A frame at 10 entered by a jump to 12 stops here, as does one without a timeline.
    if (currentFrameIndex != getFrameIndex() || getTimeline() == nullptr) return;
    if (ActionTimeline* action = getTimeline()->getActionTimeline()) action->emitFrameEvent(this);
}

EventFrame* EventFrame::clone() const {
    auto* copy = cloneWithBase(new EventFrame());
    copy->_event = _event;
    return copy;
}

}  // namespace engine::timeline
