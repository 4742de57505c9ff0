/*
 * Fixes both end points at start and blends between them, so each update sets an absolute position
 * and overwrites changes made to it meanwhile.
 */
#include "engine/actions/MoveBy.h"

#include "engine/actions/Interpolation.h"
#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    auto* action = autoreleased(new MoveBy());
    action->initWithDuration(duration);
    action->_delta = delta;
    return action;
}

MoveBy* MoveBy::clone() const {
    return withSameTag(create(_duration, _delta));
}

MoveBy* MoveBy::reverse() const {
    return create(_duration, -_delta);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) _start = target->getPosition();
    // Worked out on each start, so running the action again moves the target on from its new
    // place.
    _end = _start + _delta;
}

void MoveBy::update(float progress) {
    if (_target) _target->setPosition(interpolation::lerp(_start, _end, progress));
}

}  // namespace engine
