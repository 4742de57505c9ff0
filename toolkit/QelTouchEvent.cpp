/*
 * Judges from the offsets gathered during a touch whether the finger was dragged out in a given
 * direction, and relays the click flag to the owning node. Each direction test combines a signed
 * distance along its axis with a shared shape test for that axis. Negative x is left and positive
 * y is up.
 */
#include "toolkit/QelTouchEvent.h"

#include <cmath>

#include "toolkit/QelBase.h"

namespace {

// |main| / |cross| > along / drift without dividing: a zero cross offset counts as steep.
bool steeperThan(float main, float cross, float along, float drift) {
    // With main 60, cross 10, along 40 and drift 20 this compares 1200 with 400 and passes. With
    // both offsets zero it compares 0 with 0 and fails.
    return std::fabs(main) * drift > along * std::fabs(cross);
}

}  // namespace

bool QelTouchEvent::isClick() const {
    // Without an owner there is no click to give, so the answer is false.
    return owner != nullptr && owner->isClick();
}

void QelTouchEvent::setIsClick(bool click) {
    if (owner != nullptr) owner->setIsClick(click);
}

bool QelTouchEvent::isMostlyHorizontal(float along, float drift) const {
    // Uses the largest cross offset since touch-down, not the current one: a finger that once
    // strayed by drift or more stays rejected even after it comes back into line.
    return maxOffsetY < drift && steeperThan(worldOffsetX, worldOffsetY, along, drift);
}

bool QelTouchEvent::isMostlyVertical(float along, float drift) const {
    return maxOffsetX < drift && steeperThan(worldOffsetY, worldOffsetX, along, drift);
}

bool QelTouchEvent::isDragOutLeft(float along, float drift, float distance) const {
    return worldOffsetX < -distance && isMostlyHorizontal(along, drift);
}

bool QelTouchEvent::isDragOutRight(float along, float drift, float distance) const {
    return worldOffsetX > distance && isMostlyHorizontal(along, drift);
}

bool QelTouchEvent::isDragOutLeftRight(float along, float drift, float distance) const {
    return std::fabs(worldOffsetX) > distance && isMostlyHorizontal(along, drift);
}

bool QelTouchEvent::isDragOutUp(float along, float drift, float distance) const {
    return worldOffsetY > distance && isMostlyVertical(along, drift);
}

bool QelTouchEvent::isDragOutDown(float along, float drift, float distance) const {
    return worldOffsetY < -distance && isMostlyVertical(along, drift);
}

bool QelTouchEvent::isDragOutUpDown(float along, float drift, float distance) const {
    return std::fabs(worldOffsetY) > distance && isMostlyVertical(along, drift);
}

bool QelTouchEvent::isDragOut(float along, float drift, float distance) const {
    return isDragOutLeftRight(along, drift, distance) || isDragOutUpDown(along, drift, distance);
}
