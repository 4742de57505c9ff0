/*
 * Creates and copies keyboard listeners and sends each key event to the callback for its
 * direction.
 */
#include "engine/event/EventListenerKeyboard.h"

#include "engine/base/Create.h"

namespace engine {

const EventListener::ListenerID EventListenerKeyboard::LISTENER_ID = "__keyboard";

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* listener = autoreleased(new EventListenerKeyboard());
    return listener;
}

bool EventListenerKeyboard::checkAvailable() const {
    // One callback is enough to register.
    return onKeyPressed != nullptr || onKeyReleased != nullptr;
}

// The enabled flag is not copied: the copy starts enabled.
EventListenerKeyboard* EventListenerKeyboard::clone() const {
    EventListenerKeyboard* copy = create();
    copy->onKeyPressed = onKeyPressed;
    copy->onKeyReleased = onKeyReleased;
    return copy;
}

void EventListenerKeyboard::invoke(Event* event) {
    auto* keyEvent = static_cast<EventKeyboard*>(event);
    // An unset direction is silently ignored, even when the other one has a callback.
    const KeyCallback& callback = keyEvent->isPressed() ? onKeyPressed : onKeyReleased;
    if (callback) callback(keyEvent->getKeyCode(), event);
}

}  // namespace engine
