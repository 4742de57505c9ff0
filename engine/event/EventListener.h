#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace engine {

class Event;
class EventDispatcher;
class Node;

// Base of every listener. A listener is registered with one dispatcher, either with a fixed
// priority or with the scene-graph priority of its node; the dispatcher sets the state below.
class EventListener : public Ref {
public:
    enum class Type { TOUCH_ONE_BY_ONE, TOUCH_ALL_AT_ONCE, KEYBOARD, CUSTOM };
    // Listeners of one id receive the same events (a custom listener's id is its event name).
    using ListenerID = std::string;

    // Whether the callbacks needed to register are set.
    virtual bool checkAvailable() const = 0;
    // A fresh, unregistered listener with the same callbacks.
    virtual EventListener* clone() const = 0;
    // Keyboard and custom listeners take the whole event here; the dispatcher drives touch
    // listeners finger by finger instead.
    virtual void invoke(Event* event) {}

    Type getType() const { return _type; }
    const ListenerID& getListenerID() const { return _listenerID; }
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    bool isPaused() const { return _paused; }
    bool isRegistered() const { return _registered; }
    // 0 for scene-graph listeners.
    int getFixedPriority() const { return _fixedPriority; }
    Node* getAssociatedNode() const { return _node; }

protected:
    EventListener(Type type, const ListenerID& listenerID) : _type(type), _listenerID(listenerID) {}
    // Called when the dispatcher lets go of the listener.
    virtual void onUnregistered() {}

private:
    friend class EventDispatcher;

    Type _type;
    ListenerID _listenerID;
    bool _enabled = true;
    bool _paused = false;
    bool _registered = false;
    int _fixedPriority = 0;
    Node* _node = nullptr;
};

}  // namespace engine
