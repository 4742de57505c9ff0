/*
 * Turns a node by a relative angle, reading the starting rotation when the action starts and
 * blending from it on each update.
 */
#include "engine/actions/RotateBy.h"

#include <cmath>

#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace engine {

RotateBy* RotateBy::create(float duration, float degrees) {
    auto* action = autoreleased(new RotateBy());
    action->initWithDuration(duration);
    action->_delta = degrees;
    return action;
}

RotateBy* RotateBy::clone() const {
    return withSameTag(create(_duration, _delta));
}

RotateBy* RotateBy::reverse() const {
    return create(_duration, -_delta);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) _start = target->getRotation();
}

void RotateBy::update(float progress) {
    // The rotation is computed from the start, not accumulated: start 30, delta 90 and progress
    // 0.5 give 75.
    if (_target) _target->setRotation(std::lerp(_start, _start + _delta, progress));
}

}  // namespace engine
