/*
 * Declares a listener with one callback per touch phase, each given the full list of fingers.
 * handleTouches is the entry point in place of invoke(), whose inherited version does nothing.
 */
#pragma once

#include <functional>
#include <vector>

#include "engine/event/EventListener.h"
#include "engine/event/EventTouch.h"

namespace engine {

class Touch;

// Hears all fingers of an event at once: those that no one-by-one listener swallowed.
class EventListenerTouchAllAtOnce : public EventListener {
public:
    using TouchesCallback = std::function<void(const std::vector<Touch*>&, Event*)>;
    static const ListenerID LISTENER_ID;

    static EventListenerTouchAllAtOnce* create();

    bool checkAvailable() const override;
    EventListenerTouchAllAtOnce* clone() const override;

    // Pass the fingers left over from swallowing; the list is forwarded as it is, without
    // filtering.
    void handleTouches(const std::vector<Touch*>& touches, EventTouch::EventCode code,
                       Event* event);

    TouchesCallback onTouchesBegan;
    TouchesCallback onTouchesMoved;
    TouchesCallback onTouchesEnded;
    TouchesCallback onTouchesCancelled;

protected:
    EventListenerTouchAllAtOnce() : EventListener(Type::TOUCH_ALL_AT_ONCE, LISTENER_ID) {}
};

}  // namespace engine
