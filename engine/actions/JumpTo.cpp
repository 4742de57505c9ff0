/*
 * Reuses JumpBy's motion, turning the fixed end position into an offset at start.
 */
#include "engine/actions/JumpTo.h"

#include "engine/base/Create.h"

namespace engine {

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    auto* action = autoreleased(new JumpTo());
    // The zero offset is a placeholder until startWithTarget sets _delta.
    action->initWithJumps(duration, Vec2{}, height, jumps);
    action->_end = position;
    return action;
}

JumpTo* JumpTo::clone() const {
    return withSameTag(create(_duration, _end, _height, _jumps));
}

JumpTo* JumpTo::reverse() const {
    if (!startedForReverse(_started, "JumpTo")) return nullptr;
    return create(_duration, _start, _height, _jumps);
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    if (!target) return;
    // Needs the _start that the base call above has just recorded.
    _delta = _end - _start;
    _started = true;
}

}  // namespace engine
