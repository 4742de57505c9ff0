/*
 * Blends a node's scale from the value captured at start to a fixed end value. The captured start
 * also serves reverse, which therefore depends on the action having been started with a target.
 */
#include "engine/actions/ScaleTo.h"

#include <cmath>

#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* action = autoreleased(new ScaleTo());
    action->initWithDuration(duration);
    action->_endX = scaleX;
    action->_endY = scaleY;
    return action;
}

ScaleTo* ScaleTo::clone() const {
    return withSameTag(create(_duration, _endX, _endY));
}

ScaleTo* ScaleTo::reverse() const {
    // Until a start with a real target, the start scales are only their defaults of 1, not a scale
    // to return to.
    if (!startedForReverse(_started, "ScaleTo")) return nullptr;
    return create(_duration, _startX, _startY);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    _startX = target->getScaleX();
    _startY = target->getScaleY();
    _started = true;
}

void ScaleTo::update(float progress) {
    if (!_target) return;
    _target->setScale(std::lerp(_startX, _endX, progress), std::lerp(_startY, _endY, progress));
}

}  // namespace engine
