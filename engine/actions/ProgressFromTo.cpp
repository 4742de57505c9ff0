/*
 * Drives a ProgressTimer's percentage between two given values; with another kind of target it
 * logs a warning at start and its updates do nothing.
 */
#include "engine/actions/ProgressFromTo.h"

#include "engine/2d/ProgressTimer.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"

namespace engine {

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercent, float toPercent) {
    auto* action = autoreleased(new ProgressFromTo());
    action->initWithDuration(duration);
    action->_from = fromPercent;
    action->_to = toPercent;
    return action;
}

ProgressFromTo* ProgressFromTo::clone() const {
    ProgressFromTo* copy = create(_duration, _from, _to);
    copy->setTag(_tag);
    return copy;
}

ProgressFromTo* ProgressFromTo::reverse() const {
    // Both ends are known from creation, so this works before the action has started.
    return create(_duration, _to, _from);
}

void ProgressFromTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The cast also gives null for a null target, so that case warns too.
    if (!dynamic_cast<ProgressTimer*>(target)) {
        logWarning("Action", "ProgressFromTo needs a ProgressTimer target");
    }
}

void ProgressFromTo::update(float progress) {
    if (auto* timer = dynamic_cast<ProgressTimer*>(_target)) {
        // From 20 to 80, progress 0.5 sets 50.
        timer->setPercentage(_from + (_to - _from) * progress);
    }
}

}  // namespace engine
