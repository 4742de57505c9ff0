#include "engine/actions/RotateTo.h"

#include <cmath>

#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace engine {

RotateTo* RotateTo::create(float duration, float degrees) {
    auto* action = autoreleased(new RotateTo());
    action->initWithDuration(duration);
    action->_end = degrees;
    return action;
}

RotateTo* RotateTo::clone() const {
    return withSameTag(create(_duration, _end));
}

RotateTo* RotateTo::reverse() const {
    if (!startedForReverse(_started, "RotateTo")) return nullptr;
    return create(_duration, _startedFrom);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    _startedFrom = target->getRotation();
    // Start from the turn-equivalent angle within half a turn of the end, so the blend goes
    // the short way and finishes on `_end` itself.
    _start = _end - std::remainder(_end - _startedFrom, 360.0f);
    _started = true;
}

void RotateTo::update(float progress) {
    if (_target) _target->setRotation(std::lerp(_start, _end, progress));
}

}  // namespace engine
