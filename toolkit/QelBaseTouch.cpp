// QelBase: one finger: claiming, dragging, clicking, ending.
#include <algorithm>
#include <cmath>

#include "engine/event/Touch.h"
#include "engine/scene/Node.h"
#include "platform/QelUtils.h"
#include "toolkit/QelBase.h"

namespace {

// Follows one finger from touch-down to lift and reports it as clicks, drags and a final end.
// touchBegan checks and claims the finger, touchMoved updates the click state and drags the node,
// and touchEnded decides what to report and releases the claim. globalMovingTouchId is shared
// between nodes and names the finger being held, so a node can refuse a second finger elsewhere.
// Reports may call back into endThisTouch or cancelThisTouch, which is why _touchEndedByCode is
// checked again after some of them.
constexpr const char* kEndTouchKey = "EndTouchId";
int s_endTouchCounter = 0;

engine::RefPtr<engine::Touch> copyOf(const engine::Touch* touch) {
    auto* copy = new engine::Touch(*touch);
    engine::RefPtr<engine::Touch> held(copy);
    // RefPtr takes its own reference, so the one from new is given back and the returned pointer
    // is the sole owner.
    copy->release();
    return held;
}

float clampInto(float value, float start, float length) {
    // A negative length reaches backwards: start 100 with length -50 allows 50 to 100. std::clamp
    // needs its bounds in order, hence the min and max.
    return std::clamp(value, std::min(start, start + length), std::max(start, start + length));
}

}  // namespace

engine::Vec2 QelBase::toParentSpace(const engine::Vec2& world) const {
    const engine::Node* parent = nodeInstance()->getParent();
    return parent != nullptr ? parent->convertToNodeSpace(world) : world;
}

bool QelBase::containsTouchLocation(engine::Touch* touch) {
    engine::Node* node = nodeInstance();
    const engine::Vec2& world = touch->getLocation();
    if (!_hasCustomTouchRect) {
        return getContentRectInNode().containsPoint(node->convertToNodeSpace(world));
    }
    // A custom rect without area catches no touch, and does not fall back to the content rect.
    if (_customTouchRect.size.width <= 0.0f || _customTouchRect.size.height <= 0.0f) return false;
    const engine::Vec2 point =
        _customTouchRectInNodeSpace ? node->convertToNodeSpace(world) : world;
    return _customTouchRect.containsPoint(point);
}

QelTouchEvent QelBase::newTouchEvent(engine::Touch* touch) {
    const engine::Vec2& world = touch->getLocation();
    // Position and offset are in the parent's space, where the node is placed; the world offsets,
    // deltas and turn offsets are in world units.
    const engine::Vec2 point = toParentSpace(world);
    QelTouchEvent event;
    event.x = point.x;
    event.y = point.y;
    event.offsetX = point.x - _startParentPoint.x;
    event.offsetY = point.y - _startParentPoint.y;
    event.worldOffsetX = world.x - _startWorldPoint.x;
    event.worldOffsetY = world.y - _startWorldPoint.y;
    // Building an event also widens the stored maximum, so this is more than a read. The maximum
    // holds the farthest distance per axis, even after the finger returns.
    _maxOffset.x = std::max(_maxOffset.x, std::fabs(event.worldOffsetX));
    _maxOffset.y = std::max(_maxOffset.y, std::fabs(event.worldOffsetY));
    event.maxOffsetX = _maxOffset.x;
    event.maxOffsetY = _maxOffset.y;
    // Measured from the previous point, so the event must be built before touchMoved overwrites
    // _lastWorldPoint.
    event.deltaX = world.x - _lastWorldPoint.x;
    event.deltaY = world.y - _lastWorldPoint.y;
    event.turnOffsetX = world.x - _turnWorldPoint.x;
    event.turnOffsetY = world.y - _turnWorldPoint.y;
    event.duration = QelUtils::millisecond() - _startTime;
    event.touch = touch;
    event.owner = this;
    return event;
}

// --- touch began ----------------------------------------------------------------------------

bool QelBase::refusesTouch(engine::Touch* touch) {
    if (!_clickAble && !_moveAble) return true;
    if (!isEnabled()) return true;
    if (!_invisibleTouchAble && !QelUtils::isVisibleInParent(nodeInstance())) return true;
    // The same finger may be claimed by several nodes; just a different one counts as held
    // elsewhere.
    const bool otherFingerHeld = globalMovingTouchId != -1 && globalMovingTouchId != touch->getId();
    if (_touchOneNodeOnce && otherFingerHeld) return true;
    if (_touching || _multiTouched) return true;
    return !containsTouchLocation(touch);
}

void QelBase::claimTouch(engine::Touch* touch) {
    // The three ids start equal but serve different ends: the global one is shared, _movingTouchId
    // proves ownership when releasing it, and _firstTouchId lets the pinch skip this finger.
    _movingTouchId = globalMovingTouchId = _firstTouchId = touch->getId();
    _secondTouchId = -1;
    _touchEndedByCode = false;
    _touching = true;
    // A pinch whose second finger outlived the last touch is over.
    _pinching = false;
    _startNodePosition = nodeInstance()->getPosition();
    const engine::Vec2& world = touch->getLocation();
    _startParentPoint = _lastParentPoint = toParentSpace(world);
    _startWorldPoint = _lastWorldPoint = _turnWorldPoint = world;
    _maxOffset = engine::Vec2();
    _startTime = QelUtils::millisecond();
    _pinchDistance = _pinchAngle = 0.0;
    _firstMove = true;
    _click = true;
}

void QelBase::undoClaim() {
    // Must come before _movingTouchId is cleared, because the release compares the two ids.
    releaseGlobalFinger();
    _movingTouchId = -1;
    _touching = false;
    _multiTouched = false;
}

void QelBase::releaseGlobalFinger() {
    // A finger that another node has claimed since then is left alone.
    if (globalMovingTouchId == _movingTouchId) globalMovingTouchId = -1;
}

bool QelBase::touchBegan(engine::Touch* touch, engine::Event* event) {
    if (refusesTouch(touch)) return false;
    claimTouch(touch);
    QelTouchEvent touchEvent = newTouchEvent(touch);
    // Claimed before asking, so the callback sees a complete touch and can already end it.
    const bool accepted = doEventTouchAble(nodeInstance(), &touchEvent);
    if (!accepted || _touchEndedByCode) {
        undoClaim();
        return accepted;
    }
    if (hasPressEffect()) setEffect(true);
    return true;
}

// --- touch moved ----------------------------------------------------------------------------

void QelBase::touchMoved(engine::Touch* touch, engine::Event* event) {
    const engine::Vec2 world = touch->getLocation();
    const engine::Vec2 point = toParentSpace(world);
    if (!_pinching && !_touchEndedByCode) {
        if (_click) {
            // Once lost, the click does not come back, even if the finger returns. The limit
            // applies per axis, so the allowed area is a square around the starting point.
            _click = !_multiTouched && std::fabs(world.x - _startWorldPoint.x) < kClickRadius &&
                     std::fabs(world.y - _startWorldPoint.y) < kClickRadius;
        }
        if (_moveAble) moveWithFinger(touch, point);
        // A click-only node loses its press effect once the finger leaves the click radius.
        const bool effectShown = _clickEffect || _selectedPicture.has_value();
        if (_clickAble && !_moveAble && !_click && effectShown) setEffect(_selected);
    }
    // Updated during a pinch too: the pinch measures from this point, and a relative drag resumes
    // from it without a jump.
    _lastParentPoint = point;
    _lastWorldPoint = world;
}

void QelBase::moveWithFinger(engine::Touch* touch, const engine::Vec2& parentPoint) {
    engine::Node* node = nodeInstance();
    QelTouchEvent touchEvent = newTouchEvent(touch);
    trackDirection(touch->getLocation());
    if (_horizontalMove || _verticalMove) {
        // The event carries the clamped position to the callback, and whatever x and y it leaves
        // there is used, without a second clamp.
        const engine::Vec2 proposed = clampedToMoveRect(proposedPosition(parentPoint));
        touchEvent.x = proposed.x;
        touchEvent.y = proposed.y;
        const bool accepted = doEventWillMoveTo(node, &touchEvent);
        // The callback may have refused, switched off moving or ended the touch; the node then
        // stays and no moving report follows.
        if (!accepted || !_moveAble || _touchEndedByCode) return;
        node->setPosition(touchEvent.x, touchEvent.y);
    }
    doEventMoving(node, &touchEvent);
}

void QelBase::trackDirection(const engine::Vec2& world) {
    const float dx = world.x - _lastWorldPoint.x;
    const float dy = world.y - _lastWorldPoint.y;
    bool right = _lastRight;
    bool up = _lastUp;
    if (dx > kDirectionThreshold) right = true;
    if (dx < -kDirectionThreshold) right = false;
    if (dy > kDirectionThreshold) up = true;
    if (dy < -kDirectionThreshold) up = false;
    // A turn is placed at the last point before the direction changed. Steps within the threshold
    // keep the old direction, and the first move just sets one, having nothing to compare with.
    if (!_firstMove && (right != _lastRight || up != _lastUp)) _turnWorldPoint = _lastWorldPoint;
    _lastRight = right;
    _lastUp = up;
    _firstMove = false;
}

engine::Vec2 QelBase::proposedPosition(const engine::Vec2& parentPoint) const {
    // Relative: the finger's step is added to where the node is now (a callback may have
    // moved it); otherwise the whole offset is added to where it was at touch-down.
    engine::Vec2 position = _relativeMove ? nodeInstance()->getPosition() : _startNodePosition;
    const engine::Vec2& from = _relativeMove ? _lastParentPoint : _startParentPoint;
    // A node at 10, touched at 100 with the finger now at 130, goes to 40. In relative mode with
    // the last point at 120 and the node at 30, the step of 10 gives 40 as well.
    if (_horizontalMove) position.x += parentPoint.x - from.x;
    if (_verticalMove) position.y += parentPoint.y - from.y;
    return position;
}

engine::Vec2 QelBase::clampedToMoveRect(engine::Vec2 position) const {
    const engine::Rect& rect = _moveAbleRect;
    // A rect with both sides zero means no limit. If just the width is zero, x is pinned to the
    // rect's origin.
    if (rect.size.width == 0.0f && rect.size.height == 0.0f) return position;
    position.x = clampInto(position.x, rect.origin.x, rect.size.width);
    position.y = clampInto(position.y, rect.origin.y, rect.size.height);
    return position;
}

// --- touch ended and cancelled --------------------------------------------------------------

void QelBase::touchEnded(engine::Touch* touch, engine::Event* event) {
    if (!_touching || _touchEndedByCode) return;
    if (hasPressEffect()) setEffect(_selected);
    engine::Node* node = nodeInstance();
    QelTouchEvent touchEvent = newTouchEvent(touch);
    // Decided before any report, so a report cannot turn a click into a move-ended too.
    const bool clicked = _clickAble && _click && !_multiTouched && isEnabled();
    // A node that can do both reports a click or a move end, not both; one that cannot be clicked
    // reports a move end even without leaving the click radius.
    const bool moveEnded = _moveAble && (!_click || !_clickAble);
    if (clicked) reportClick(node, &touchEvent);
    if (moveEnded) doEventMoveEnded(node, &touchEvent);
    // The claim is released before the final report, so its handler finds the node free for a new
    // touch.
    releaseGlobalFinger();
    _movingTouchId = -1;
    _touching = false;
    _multiTouched = false;
    // The first finger lifting ends a pinch too; the pinch listener does not see that finger.
    endPinch();
    doEventTouchEnded(node, &touchEvent);
}

void QelBase::reportClick(engine::Node* node, QelTouchEvent* event) {
    const int64_t now = QelUtils::millisecond();
    // With a double-click speed of 300, clicks at 0 and 200 ms give a click and then a double
    // click. Without a double-click handler the second is an ordinary click.
    const bool quickSecond = _lastClickTime && now - *_lastClickTime <= _doubleClickSpeed;
    if (quickSecond && _onDoubleClick) {
        doEventDblClick(node, event);
    } else {
        doEventClick(node, event);
    }
    _lastClickTime = now;
}

void QelBase::touchCancelled(engine::Touch* touch, engine::Event* event) {
    QelUtils::log("touchCancelled", "touch cancelled");
    // Reported even after endThisTouch: the system cancel is news the scene may act on.
    QelTouchEvent touchEvent = newTouchEvent(touch);
    doEventTouchCancelled(nodeInstance(), &touchEvent);
    // Does the releasing; it returns at once if the touch was already over.
    touchEnded(touch, event);
}

// --- ending from code -----------------------------------------------------------------------

void QelBase::endThisTouch(engine::Touch* touch) {
    if (touch == nullptr) {
        QelUtils::log("endThisTouch", "no touch given: nothing to end");
        return;
    }
    _touchEndedByCode = true;
    // The end runs on a later tick, after the engine's callback has returned, so it works on a
    // copy that it owns.
    engine::RefPtr<engine::Touch> copy = copyOf(touch);
    // The counter gives each request its own key, and a key that is not empty marks an end still
    // pending.
    _pendingEndTouchKey = QelUtils::stringAddInt(kEndTouchKey, ++s_endTouchCounter, 0);
    nodeInstance()->schedule(
        [this, copy](float) {
            engine::RefPtr<engine::Node> keep(nodeInstance());
            // Cleared first, so a reset made from a report does not try to unschedule the callback
            // that is running.
            _pendingEndTouchKey.clear();
            // Lowered for the next call alone, since touchEnded ignores a touch marked as ended by
            // code.
            _touchEndedByCode = false;
            touchEnded(copy.get(), nullptr);
            // The real finger stays ignored until it lifts.
            _touchEndedByCode = true;
        },
        0.0f, 0, 0.0f, _pendingEndTouchKey);
}

void QelBase::cancelThisTouch(engine::Touch* touch) {
    if (hasPressEffect()) setEffect(_selected);
    _touchEndedByCode = true;
    // With _touching cleared, the finger's later lift passes touchEnded without a click, move-end
    // or touch-ended report.
    resetVariable();
}

void QelBase::resetVariable() {
    // Goes first, while _movingTouchId still shows whether this node holds the global finger.
    releaseGlobalFinger();
    _movingTouchId = -1;
    _touching = false;
    _pinching = false;
    _multiTouched = false;
    _pinchDistance = _pinchAngle = 0.0;
    // A touch that is over must not be finished later by a pending end.
    if (!_pendingEndTouchKey.empty()) {
        nodeInstance()->unschedule(_pendingEndTouchKey);
        _pendingEndTouchKey.clear();
    }
}
