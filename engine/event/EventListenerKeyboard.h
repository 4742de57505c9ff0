/*
 * Declares a listener with separate callbacks for key down and key up, which share one listener
 * id, so each such listener is offered all keys.
 */
#pragma once

#include <functional>

#include "engine/event/EventKeyboard.h"
#include "engine/event/EventListener.h"

namespace engine {

class EventListenerKeyboard : public EventListener {
public:
    using KeyCallback = std::function<void(EventKeyboard::KeyCode, Event*)>;
    static const ListenerID LISTENER_ID;

    static EventListenerKeyboard* create();

    bool checkAvailable() const override;
    EventListenerKeyboard* clone() const override;
    void invoke(Event* event) override;

    // Set at least one of the two before registering.
    KeyCallback onKeyPressed;
    KeyCallback onKeyReleased;

protected:
    EventListenerKeyboard() : EventListener(Type::KEYBOARD, LISTENER_ID) {}
};

}  // namespace engine
