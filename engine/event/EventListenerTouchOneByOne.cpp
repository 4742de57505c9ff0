/*
 * Follows single fingers through a claim: a finger is claimed when onTouchBegan accepts it, and
 * its later changes are reported until it ends or is cancelled. Each claim holds one reference to
 * the Touch, given back when the claim is dropped.
 */
#include "engine/event/EventListenerTouchOneByOne.h"

#include <algorithm>

#include "engine/base/Create.h"
#include "engine/event/Touch.h"

namespace engine {

const EventListener::ListenerID EventListenerTouchOneByOne::LISTENER_ID = "__touch_one_by_one";

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* listener = autoreleased(new EventListenerTouchOneByOne());
    return listener;
}

EventListenerTouchOneByOne::~EventListenerTouchOneByOne() {
    dropAllClaims();
}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::clone() const {
    EventListenerTouchOneByOne* copy = create();
    copy->onTouchBegan = onTouchBegan;
    copy->onTouchMoved = onTouchMoved;
    copy->onTouchEnded = onTouchEnded;
    copy->onTouchCancelled = onTouchCancelled;
    // The swallow setting is copied but claims are not: a finger already down belongs to the
    // original.
    copy->_swallowTouches = _swallowTouches;
    return copy;
}

bool EventListenerTouchOneByOne::isClaimed(const Touch* touch) const {
    return std::find(_claimedTouches.begin(), _claimedTouches.end(), touch) !=
           _claimedTouches.end();
}

bool EventListenerTouchOneByOne::handleTouch(Touch* touch, EventTouch::EventCode code,
                                             Event* event) {
    using Code = EventTouch::EventCode;
    if (code == Code::BEGAN) {
        if (!onTouchBegan || !onTouchBegan(touch, event)) return false;
        // The callback may have unregistered the listener; then it keeps no claim.
        if (isRegistered()) claim(touch);
        // The finger was accepted, so it is swallowed if set, even when the callback has just
        // unregistered the listener.
        return _swallowTouches;
    }
    // A finger refused at its start, or pressed before this listener was registered, ends here.
    if (!isClaimed(touch)) return false;
    const TouchCallback& callback = code == Code::MOVED   ? onTouchMoved
                                    : code == Code::ENDED ? onTouchEnded
                                                          : onTouchCancelled;
    if (callback) callback(touch, event);
    // If the callback unregistered the listener, the claim is already gone and dropClaim finds
    // nothing, so the touch is not released twice.
    if (code != Code::MOVED) dropClaim(touch);
    return _swallowTouches;
}

void EventListenerTouchOneByOne::claim(Touch* touch) {
    // Keeps one entry and one reference per finger, matching the single release in dropClaim.
    if (isClaimed(touch)) return;
    touch->retain();
    _claimedTouches.push_back(touch);
}

void EventListenerTouchOneByOne::dropClaim(Touch* touch) {
    auto it = std::find(_claimedTouches.begin(), _claimedTouches.end(), touch);
    if (it == _claimedTouches.end()) return;
    _claimedTouches.erase(it);
    touch->release();
}

void EventListenerTouchOneByOne::dropAllClaims() {
    std::vector<Touch*> claimed;
    // The member list is emptied before any release, so code run by a release finds no stale
    // claims.
    claimed.swap(_claimedTouches);
    for (Touch* touch : claimed) touch->release();
}

}  // namespace engine
