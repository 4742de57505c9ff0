/*
 * Blends from the position recorded at start to a fixed end, so each update depends on progress
 * alone.
 */
#include "engine/actions/MoveTo.h"

#include "engine/actions/Interpolation.h"
#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace engine {

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* action = autoreleased(new MoveTo());
    action->initWithDuration(duration);
    action->_end = position;
    return action;
}

MoveTo* MoveTo::clone() const {
    return withSameTag(create(_duration, _end));
}

MoveTo* MoveTo::reverse() const {
    if (!startedForReverse(_started, "MoveTo")) return nullptr;
    // Only the destination is passed on: a move from (0, 0) to (10, 5) reverses to one that ends
    // at (0, 0), from wherever the target then is.
    return create(_duration, _start);
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) _start = target->getPosition();
    _started = true;
}

void MoveTo::update(float progress) {
    if (_target) _target->setPosition(interpolation::lerp(_start, _end, progress));
}

}  // namespace engine
