/*
 * Ties one callback to one event name, which is kept as the base class's listener id, so finding
 * listeners by id is the same as finding them by event name.
 */
#pragma once

#include <functional>
#include <string>

#include "engine/event/EventCustom.h"
#include "engine/event/EventListener.h"

namespace engine {

// Hears the custom events of one name.
class EventListenerCustom : public EventListener {
public:
    using Callback = std::function<void(EventCustom*)>;

    static EventListenerCustom* create(const std::string& eventName, Callback callback);

    bool checkAvailable() const override { return _callback != nullptr; }
    EventListenerCustom* clone() const override;
    void invoke(Event* event) override;

    const std::string& getEventName() const { return getListenerID(); }

protected:
    // Protected, so outside code gets its listeners from create(), which hands them over
    // autoreleased.
    EventListenerCustom(const std::string& eventName, Callback callback)
        : EventListener(Type::CUSTOM, eventName), _callback(std::move(callback)) {}

private:
    Callback _callback;
};

}  // namespace engine
