/*
 * Builds custom-event listeners and passes each event on to the stored callback.
 */
#include "engine/event/EventListenerCustom.h"

#include "engine/base/Create.h"

namespace engine {

EventListenerCustom* EventListenerCustom::create(const std::string& eventName, Callback callback) {
    auto* listener = autoreleased(new EventListenerCustom(eventName, std::move(callback)));
    return listener;
}

EventListenerCustom* EventListenerCustom::clone() const {
    return create(getEventName(), _callback);
}

void EventListenerCustom::invoke(Event* event) {
    // The cast is unchecked, so `event` must really be an EventCustom; an empty callback is
    // skipped, since calling one would throw.
    if (_callback) _callback(static_cast<EventCustom*>(event));
}

}  // namespace engine
