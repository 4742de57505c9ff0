#pragma once

#include <functional>
#include <vector>

#include "engine/event/EventListener.h"
#include "engine/event/EventTouch.h"

namespace engine {

class Touch;

// Hears fingers one at a time. `onTouchBegan` answers whether the listener claims the finger;
// only claimed fingers reach the other callbacks. A swallowing listener keeps its claimed
// fingers from the listeners after it.
class EventListenerTouchOneByOne : public EventListener {
public:
    using BeganCallback = std::function<bool(Touch*, Event*)>;
    using TouchCallback = std::function<void(Touch*, Event*)>;
    static const ListenerID LISTENER_ID;

    static EventListenerTouchOneByOne* create();
    ~EventListenerTouchOneByOne() override;

    bool checkAvailable() const override { return onTouchBegan != nullptr; }
    EventListenerTouchOneByOne* clone() const override;

    void setSwallowTouches(bool swallow) { _swallowTouches = swallow; }
    bool isSwallowTouches() const { return _swallowTouches; }
    bool isClaimed(const Touch* touch) const;
    size_t getClaimedTouchCount() const { return _claimedTouches.size(); }

    // Hands one finger's change to the listener; true when the finger is claimed here and
    // swallowed, so later listeners must not see it.
    bool handleTouch(Touch* touch, EventTouch::EventCode code, Event* event);
    // Forgets a claimed finger without a callback (its end came while the listener was off).
    void dropClaim(Touch* touch);

    BeganCallback onTouchBegan;
    TouchCallback onTouchMoved;
    TouchCallback onTouchEnded;
    TouchCallback onTouchCancelled;

protected:
    EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE, LISTENER_ID) {}
    void onUnregistered() override { dropAllClaims(); }

private:
    void claim(Touch* touch);
    void dropAllClaims();

    // Retained so a pointer can never stand for a later finger at the same address.
    std::vector<Touch*> _claimedTouches;
    bool _swallowTouches = false;
};

}  // namespace engine
