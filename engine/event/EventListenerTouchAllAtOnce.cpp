/*
 * Creates and copies listeners that take a whole list of fingers, and picks the callback that
 * matches the change. No finger is remembered between calls, so each call stands on its own.
 */
#include "engine/event/EventListenerTouchAllAtOnce.h"

#include "engine/base/Create.h"

namespace engine {

const EventListener::ListenerID EventListenerTouchAllAtOnce::LISTENER_ID = "__touch_all_at_once";

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create() {
    auto* listener = autoreleased(new EventListenerTouchAllAtOnce());
    return listener;
}

bool EventListenerTouchAllAtOnce::checkAvailable() const {
    return onTouchesBegan || onTouchesMoved || onTouchesEnded || onTouchesCancelled;
}

// Copies the callbacks alone; registration, pause and enabled state start fresh.
EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::clone() const {
    EventListenerTouchAllAtOnce* copy = create();
    copy->onTouchesBegan = onTouchesBegan;
    copy->onTouchesMoved = onTouchesMoved;
    copy->onTouchesEnded = onTouchesEnded;
    copy->onTouchesCancelled = onTouchesCancelled;
    return copy;
}

void EventListenerTouchAllAtOnce::handleTouches(const std::vector<Touch*>& touches,
                                                EventTouch::EventCode code, Event* event) {
    using Code = EventTouch::EventCode;
    // Falls through to onTouchesCancelled for any code not named before it, so a new EventCode
    // would land there unless it gets its own branch.
    const TouchesCallback& callback = code == Code::BEGAN   ? onTouchesBegan
                                      : code == Code::MOVED ? onTouchesMoved
                                      : code == Code::ENDED ? onTouchesEnded
                                                            : onTouchesCancelled;
    // A phase without a callback is skipped.
    if (callback) callback(touches, event);
}

}  // namespace engine
