/*
 * Finds a frame's node through its timeline and eases the percentage before the subclass blends
 * with it.
 */
#include "engine/timeline/Frame.h"

#include "engine/actions/TweenFunction.h"
#include "engine/timeline/Timeline.h"
#include "engine/timeline/TimelineEasing.h"

namespace engine::timeline {

Node* Frame::getNode() const {
    return _timeline != nullptr ? _timeline->getNode() : nullptr;
}

void Frame::tweenTo(Frame* next, float percent) {
    if (getNode() == nullptr) return;
    onApply(next, easedPercent(percent));
}

float Frame::easedPercent(float percent) const {
    // Tested first because -1 would fail the range check below, where unknown types fall back to
    // the unchanged, linear percentage.
    if (_tweenType == kCustomEasing) return customEasing(_easingParams, percent);
    if (_tweenType < 0 || _tweenType > static_cast<int>(TweenType::BounceEaseInOut)) {
        return percent;
    }
    return tween::ease(static_cast<TweenType>(_tweenType), percent);
}

}  // namespace engine::timeline
