/*
 * Blends opacity from the value read at start to a fixed end; startWithTarget must run before
 * update or reverse, as both use _start.
 */
#include "engine/actions/FadeTo.h"

#include "engine/actions/Interpolation.h"
#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace engine {

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    auto* action = autoreleased(new FadeTo());
    action->initWithOpacity(duration, opacity);
    return action;
}

FadeTo* FadeTo::clone() const {
    return withSameTag(create(_duration, _end));
}

FadeTo* FadeTo::reverse() const {
    if (!startedForReverse(_started, "FadeTo")) return nullptr;
    return create(_duration, _start);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Without a target there is no opacity to record, so _started is left alone.
    if (!target) return;
    _start = target->getOpacity();
    _started = true;
}

void FadeTo::update(float progress) {
    // The byte overload rounds and clamps: from 0 to 255, progress 0.5 gives 127.5, set as 128.
    if (_target) _target->setOpacity(interpolation::lerp(_start, _end, progress));
}

void FadeTo::initWithOpacity(float duration, uint8_t opacity) {
    initWithDuration(duration);
    _end = opacity;
}

}  // namespace engine
