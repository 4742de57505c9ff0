#include "engine/event/EventListenerCustom.h"

namespace engine {

EventListenerCustom* EventListenerCustom::create(const std::string& eventName, Callback callback) {
    auto* listener = new EventListenerCustom(eventName, std::move(callback));
    listener->autorelease();
    return listener;
}

EventListenerCustom* EventListenerCustom::clone() const {
    return create(getEventName(), _callback);
}

void EventListenerCustom::invoke(Event* event) {
    if (_callback) _callback(static_cast<EventCustom*>(event));
}

}  // namespace engine
