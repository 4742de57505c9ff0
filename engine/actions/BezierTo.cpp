/*
 * Runs the BezierBy motion on points given in the parent's space, converting them to offsets at
 * each start, when the starting position is known.
 */
#include "engine/actions/BezierTo.h"

#include "engine/base/Create.h"

namespace engine {

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    auto* action = autoreleased(new BezierTo());
    action->initWithConfig(duration, config);
    action->_absolute = config;
    return action;
}

BezierTo* BezierTo::clone() const {
    return withSameTag(create(_duration, _absolute));
}

BezierTo* BezierTo::reverse() const {
    // The way back ends at _start, which has no meaning before the first start.
    if (!startedForReverse(_started, "BezierTo")) return nullptr;
    return create(_duration, {_absolute.controlPoint2, _absolute.controlPoint1, _start});
}

void BezierTo::startWithTarget(Node* target) {
    // Must run first, because it sets the _start subtracted below.
    BezierBy::startWithTarget(target);
    if (!target) return;
    _relative = {_absolute.controlPoint1 - _start, _absolute.controlPoint2 - _start,
                 _absolute.endPosition - _start};
    _started = true;
}

}  // namespace engine
